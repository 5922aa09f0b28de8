// --autopilot races the level's ghost: its first finish is kept beside the
// save as the ghost, and the next run drives against it.
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Goes through the shell, which splits args into separate flags. The program's output is
// discarded, so the test judges a run by its exit code and the files it leaves. A run ended by a
// signal gives -1, which no expected code matches.
int run(const std::filesystem::path& dir, const std::string& args) {
    const std::string cmd = std::string(GM_GRAVELMOOR_EXE) + " --data-dir " + dir.string() + " " +
                            args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as empty text.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AutopilotGhost, TheSecondRunRacesTheFirstRunsGhost) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gm_autopilot_ghost_" + std::to_string(::getpid()));
    // Process ids get reused; a ghost left in a folder of the same name would give the first run
    // something to race.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run(dir, "--headless --autopilot night 1"), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "Level1.ghost"));
    // Checked before the second run, so a match further down can only come from that run.
    EXPECT_EQ(read(dir / "gravelmoor.log").find("Ghost: racing"), std::string::npos)
        << "nothing to race on the first run";
    ASSERT_EQ(run(dir, "--headless --autopilot night 1"), 0);
    const std::string log = read(dir / "gravelmoor.log");
    EXPECT_NE(log.find("Ghost: racing Level1.ghost (0:"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

}  // namespace
