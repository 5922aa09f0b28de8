// The executable's contract with outside scripts: exit 0 when every
// expectation holds, 1 with the failing line and what it saw, 2 for a
// script it cannot read or parse, naming the line.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_command.h"

namespace {

// Runs a script's text through the headless game; stdout only.
test::CommandRun run_script(const std::string& text) {
    // A named local, so the directory object lives until the command has returned.
    const test::ScratchDir dir("gm_runner");
    const auto file = dir.path() / "script.gms";
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the game starts reading it.
    std::ofstream(file) << text;
    return test::run_command(std::string(GM_GRAVELMOOR_EXE) + " --headless --script " +
                             file.string() + " 2>/dev/null");
}

// Each row runs in a process of its own, so no state passes between rows. Exit 2 rows fail on the
// script's text, while exit 1 rows parse and then fail on a command as it runs: 1e300 for an int
// field is only refused once the scene is loaded and the field is set.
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
        // Names a script spells wrong fail before the first frame, at their line.
        {"frames 1\nload NoSuchScene\n", 2, "line 2: unknown scene 'NoSuchScene'"},
        {"frames 1\naxis Vertcal 1\n", 2, "did you mean Vertical?"},
        {"key-down escpae\n", 2, "did you mean escape?"},
        // Numbers a frame loop or a field cannot hold.
        {"seconds 1e308\n", 2, "line 1: 'seconds' runs at most 10000000 frames"},
        {"frame-dt 1e-300\nseconds 1\n", 2, "line 1: 'frame-dt' needs a number from 0.0001"},
        {"frames 2147483647\n", 2, "at most 10000000 frames"},
        {"load EngineTest\nset DevProbe.updates 1e300\n", 1, "out of range for an int"},
        {"load EngineTest\nset DevProbe.delay 1e300\n", 1, "out of range for a float"},
        {"load EngineTest\nset DevProbe.delay inf\n", 1, "expected a number"},
        {"load EngineTest\nset DevProbe.position 1,1e300,0\n", 1, "expected x,y,z"},
        {"load EngineTest\nset DevProbe.updates 7\nexpect field DevProbe.updates 7\n", 0, "passed"},
        {"load EngineTest\naxis Vertical 1e300\nframes 1\nexpect field DevProbe.vertical 1\n", 0,
         "passed"},
        // '#' inside a word is part of it: the CLASS#N path works unquoted.
        {"load EngineTest\nclick DevProbe#1.buttons[0] # the visible one\n"
         "expect field DevProbe#1.presses 1\n",
         0, "passed"},
        {"load EngineTest\ncall DevProbe.Press extra\n", 2, "takes no argument, got 'extra'"},
        {"load EngineTest\nexpect field Nobody.x 1\n", 1, "no game class named 'Nobody'"},
        {"load EngineTest\nclick DevProbe.buttons[1]\n", 1, "cannot be pressed"},
        {"frames 1\nframes lots\n", 2, "line 2"},
        {"frames 1\nwiggle\n", 2, "unknown command"},
    };
    // The script is printed with a failure, since the rows share this one loop and would otherwise
    // look alike.
    for (const auto& c : cases) {
        const test::CommandRun r = run_script(c.script);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.script << "\n" << r.output;
    }
}

// A match moves the starting point for later log expectations. Two presses log 1 and then 2; once
// 2 has matched, the line for 1 lies behind that point, so expect no-log holds although the line
// was written.
TEST(RunnerExit, LogExpectationsMoveForwardFromTheLastMatch) {
    const char* script =
        "load EngineTest\n"
        "call DevProbe.Press\n"
        "call DevProbe.Press\n"
        "expect log \"DevProbe pressed 2\"\n"
        "expect no-log \"DevProbe pressed 1\"\n";
    EXPECT_EQ(run_script(script).exit_code, 0);
    // The same log read in the wrong order: the line for 1 exists, but only before the last match,
    // so the fifth line must fail.
    const char* backwards =
        "load EngineTest\n"
        "call DevProbe.Press\n"
        "call DevProbe.Press\n"
        "expect log \"DevProbe pressed 2\"\n"
        "expect log \"DevProbe pressed 1\"\n";
    const test::CommandRun r = run_script(backwards);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("line 5"), std::string::npos) << r.output;
}

TEST(RunnerExit, UnreadableScriptIsExitTwo) {
    // /dev/zero once grew the script text until the process aborted.
    for (const char* file : {"/nonexistent/x.gms", "/dev/zero"}) {
        // Both output streams are discarded, so the exit code is the whole check here.
        const test::CommandRun r = test::run_command(
            std::string(GM_GRAVELMOOR_EXE) + " --headless --script " + file + " >/dev/null 2>&1");
        EXPECT_EQ(r.exit_code, 2) << file;
    }
}

TEST(RunnerExit, ListsTheLanguageAndTheScenes) {
    // The option text is pasted into the command line as it stands, so one string can carry
    // several flags or a redirection.
    const auto output = [](const std::string& option) {
        const test::CommandRun r = test::run_command(std::string(GM_GRAVELMOOR_EXE) + " " + option);
        EXPECT_EQ(r.exit_code, 0) << option;
        return r.output;
    };
    const std::string help = output("--script-help");
    // The newline in front ties the match to the start of a line, so the same words inside a
    // description do not count.
    EXPECT_NE(help.find("\nclick-gui LABEL "), std::string::npos) << help;
    EXPECT_NE(help.find("\nexpect ad KIND none|loading|loaded|showing [POSITION]\n"),
              std::string::npos)
        << help;
    // The unknown scene makes the game fail, but the lambda expects exit 0; the closing true sets
    // the exit status of the whole command. 2>&1 brings the error text into the output that is
    // searched.
    const std::string wrong = output("--headless --scene Mainmenuu --frames 1 2>&1; true");
    EXPECT_NE(wrong.find("unknown scene 'Mainmenuu' (did you mean Mainmenu?)"), std::string::npos)
        << wrong;
    const std::string scenes = output("--list-scenes");
    // The list opens with the scene of build index 0. EngineTest stands alone on its line, without
    // an index, and a name with spaces is listed in quotes, the form a load line takes.
    EXPECT_TRUE(scenes.starts_with("#0 ")) << scenes;
    EXPECT_NE(scenes.find("\nEngineTest\n"), std::string::npos) << scenes;
    EXPECT_NE(scenes.find("\n\"Game Over Snow\"\n"), std::string::npos) << scenes;
}

}  // namespace
