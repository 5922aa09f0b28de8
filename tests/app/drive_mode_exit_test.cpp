// --check-levels and --autopilot as outside scripts see them: exit codes and
// what they print.
#include <string>

#include <gtest/gtest.h>

#include "support/run_command.h"

namespace {

// The game with a save folder of its own; stdout and stderr together.
test::CommandRun gravelmoor(const std::string& args) {
    const test::ScratchDir dir("gm_drive");
    return test::run_command(std::string(GM_GRAVELMOOR_EXE) + " --data-dir " + dir.path().string() +
                             " " + args + " 2>&1");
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
        {"--headless --autopilot snow 8 --keys --slips 4", 2,
         "--slips takes a number of slips 0-3"},
        {"--headless --autopilot snow 8 --slips 1", 2,
         "--slips goes with --autopilot SET N --keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CommandRun r = gravelmoor(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
        // The results screen an autopilot run ends on finds its ad manager.
        EXPECT_EQ(r.output.find("Rectangularad"), std::string::npos) << r.output;
    }
}

}  // namespace

namespace {

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

double finish_seconds(const std::string& output) {
    const std::string mark = "finished after ";
    const auto at = output.find(mark);
    return at == std::string::npos ? -1.0 : std::stod(output.substr(at + mark.size()));
}

// What a slip costs is measured by the key pilot asking for recoveries: each
// one puts it back, and the level still finishes, later than a clean run.
TEST(DriveModeExit, TheKeyPilotsSlipsEachCostARecoveryAndTime) {
    const test::CommandRun clean =
        gravelmoor("--headless --autopilot snow 8 --keys --untimed --verbose");
    const test::CommandRun slipping =
        gravelmoor("--headless --autopilot snow 8 --keys --untimed --verbose --slips 2");
    ASSERT_EQ(clean.exit_code, 0) << clean.output;
    ASSERT_EQ(slipping.exit_code, 0) << slipping.output;
    EXPECT_EQ(count_of(clean.output, "VehicleRecovery: back at checkpoint"), 0u);
    EXPECT_EQ(count_of(slipping.output, "VehicleRecovery: back at checkpoint"), 2u)
        << slipping.output;
    // Each puts it back at least the fade and a standing start.
    EXPECT_GT(finish_seconds(slipping.output), finish_seconds(clean.output) + 2.0)
        << clean.output << slipping.output;
}

}  // namespace
