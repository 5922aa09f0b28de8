// --check-levels and --autopilot as outside scripts see them: exit codes and
// what they print.
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ExeRun {
    int exit_code;
    std::string output;  // stdout and stderr
};

ExeRun gravelmoor(const std::string& args) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gm_drive_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cmd =
        std::string(GM_GRAVELMOOR_EXE) + " --data-dir " + dir.string() + " " + args + " 2>&1";
    ExeRun r{-1, {}};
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

TEST(DriveModeExit, CheckLevelsAutopilotAndBadArguments) {
    struct Case {
        const char* args;
        int exit_code;
        const char* fragment;
    };
    const Case cases[] = {
        {"--check-levels", 0, "40 level files checked: no faults"},
        {"--headless --autopilot snow 3", 0, "autopilot: Levelsnow3 finished after"},
        {"--headless --autopilot moon 3", 2,
         "--autopilot takes a course set (night or snow) and a level 1-20"},
        {"--headless --autopilot night 21", 2, "--autopilot takes a course set"},
        {"--headless --autopilot night", 2, "--autopilot takes a course set"},
        {"--headless --autopilot night 1 --keys --vehicle 6 --untimed", 0,
         "key pilot: Level1 finished after"},
        {"--headless --verbose --autopilot snow 2 --keys --vehicle 6", 0,
         "key pilot: driving Levelsnow2 in vehicle 6"},
        {"--headless --autopilot night 1 --vehicle 8", 2,
         "--vehicle takes the garage's vehicle 1-7"},
        {"--headless --autopilot night 1 --vehicle", 2, "--vehicle takes the garage's vehicle"},
        {"--headless --untimed", 2, "--vehicle and --untimed go with --autopilot SET N"},
        {"--headless --vehicle 2", 2, "--vehicle and --untimed go with --autopilot SET N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ExeRun r = gravelmoor(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
    }
}

}  // namespace
