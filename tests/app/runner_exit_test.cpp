// The executable's contract with outside scripts: exit 0 when every
// expectation holds, 1 with the failing line and what it saw, 2 for a
// script it cannot read or parse, naming the line.
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ScriptRun {
    int exit_code;
    std::string output;
};

ScriptRun run_script(const std::string& text) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gm_runner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "script.gms";
    std::ofstream(file) << text;
    const std::string cmd =
        std::string(GM_GRAVELMOOR_EXE) + " --headless --script " + file.string() + " 2>/dev/null";
    ScriptRun r{-1, {}};
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) {
            r.output += buf;
        }
        const int status = ::pclose(p);
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(dir);
    return r;
}

TEST(RunnerExit, CodesAndMessages) {
    struct Case {
        const char* script;
        int exit_code;
        const char* fragment;
    };
    const Case cases[] = {
        {"load EngineTest\nframes 2\nexpect field DevProbe.updates 2\n", 0, "passed"},
        {"load EngineTest\nframes 2\n\nexpect field DevProbe.updates 5\n", 1,
         "line 4: expect field DevProbe.updates 5"},
        {"load EngineTest\nexpect field DevProbe.updates 5\n", 1, "saw 0"},
        {"load NoSuchScene\n", 1, "no such scene"},
        {"load EngineTest\nexpect field Nobody.x 1\n", 1, "no game class named 'Nobody'"},
        {"load EngineTest\nclick DevProbe.buttons[1]\n", 1, "cannot be pressed"},
        {"frames 1\nframes lots\n", 2, "line 2"},
        {"frames 1\nwiggle\n", 2, "unknown command"},
    };
    for (const auto& c : cases) {
        const ScriptRun r = run_script(c.script);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST(RunnerExit, LogExpectationsMoveForwardFromTheLastMatch) {
    const char* script =
        "load EngineTest\n"
        "call DevProbe.Press\n"
        "call DevProbe.Press\n"
        "expect log \"DevProbe pressed 2\"\n"
        "expect no-log \"DevProbe pressed 1\"\n";
    EXPECT_EQ(run_script(script).exit_code, 0);
    const char* backwards =
        "load EngineTest\n"
        "call DevProbe.Press\n"
        "call DevProbe.Press\n"
        "expect log \"DevProbe pressed 2\"\n"
        "expect log \"DevProbe pressed 1\"\n";
    const ScriptRun r = run_script(backwards);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("line 5"), std::string::npos) << r.output;
}

TEST(RunnerExit, UnreadableScriptIsExitTwo) {
    const std::string cmd =
        std::string(GM_GRAVELMOOR_EXE) + " --headless --script /nonexistent/x.gms >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
