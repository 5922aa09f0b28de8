/*
 * Pins down the scenario language from text to parsed commands, against the command table, scenes,
 * keys and classes that test::game() supplies. Two tables carry most of it: valid lines with the
 * exact command they give, and malformed lines with a piece of the message they must produce.
 * Further tests cover splitting a line into words, line numbers over several lines, rules that
 * depend on earlier lines, and reading a script from disk. The valid table is also held against
 * the command rows, and the written language document against the generated reference.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/scenario/command_row.h"
#include "app/scenario/script.h"
#include "support/game_parts.h"

namespace scenario {
namespace {

using Args = std::vector<std::string>;

// Parses text meant to hold exactly one command. A failure is recorded and an empty Command
// returned, so the caller's loop goes on to its other rows.
Command parse_one(const std::string& line) {
    auto result = parse_script(line, test::game());
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << line << " -> " << error->message;
        return {};
    }
    const Script& script = std::get<Script>(result);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    // front() on an empty vector is undefined, and the EXPECT above does not stop the function.
    return script.commands.empty() ? Command{} : script.commands.front();
}

// The reverse of parse_one: here a script that parses is the failure. The line -1 returned then
// equals no line the tests expect, which are 0 for a file that cannot be read and 1 upwards for a
// line of text.
ParseError parse_error(const std::string& text) {
    auto result = parse_script(text, test::game());
    if (const auto* error = std::get_if<ParseError>(&result)) {
        return *error;
    }
    ADD_FAILURE() << "accepted: " << text;
    return {-1, ""};
}

// One line and the command it must become. A row leaves out the last fields when the command has
// no number or index, and the defaults are then compared like any other value.
struct ValidCase {
    std::string line;
    std::string verb;
    Args args;
    // Set when the command reads an argument as a number, whichever place it has: expect field
    // Truck.fuel < 3 gives 3 from its last word. The 1 in expect ad-extra npa 1 stays text, so the
    // number there is 0.
    double number = 0;
    // -1 means that no index was given, which keeps a scene named by its name apart from scene #0.
    int build_index = -1;
};

// Built once and shared by the parsing test and the one that checks every row is covered.
const std::vector<ValidCase>& valid_cases() {
    // The verb may be one word or two. ads fill off has the verb ads fill, while ads banner loaded
    // has the verb ads and banner as its first argument. Arguments keep the script's spelling
    // without its quotes, and the meaning goes into the number: key-down space keeps the word
    // space and gives 32. A key named alpha9 is 57, but a bare 9 is the code 9.
    static const std::vector<ValidCase> cases = {
        {"platform android", "platform", {"android"}},
        {"set-int coins -40", "set-int", {"coins", "-40"}, -40},
        {"set-string name \"\"", "set-string", {"name", ""}},
        {"set-string name \"Ada Lovelace\"", "set-string", {"name", "Ada Lovelace"}},
        {"boot", "boot", {}},
        {"load \"Game Over Snow\"", "load", {"Game Over Snow"}},
        {"load #1", "load", {"#1"}, 0, 1},
        {"frames 0", "frames", {"0"}},
        {"frames 120", "frames", {"120"}, 120},
        {"frames 10000000", "frames", {"10000000"}, 1e7},
        {"seconds 1.5", "seconds", {"1.5"}, 1.5},
        {"frame-dt 0.02", "frame-dt", {"0.02"}, 0.02},
        {"time-scale .5", "time-scale", {".5"}, 0.5},
        {"call DevProbe.Press", "call", {"DevProbe.Press"}},
        {"call DevProbe#2.Rename \"Red Truck\"", "call", {"DevProbe#2.Rename", "Red Truck"}},
        {"set Truck.position 1,2,3", "set", {"Truck.position", "1,2,3"}},
        {"click \"Canvas/Play Button\"", "click", {"Canvas/Play Button"}},
        {"click-gui \"Share Via\"", "click-gui", {"Share Via"}},
        {"key-down 32", "key-down", {"32"}, 32},
        {"key-up 273", "key-up", {"273"}, 273},
        {"key-down space", "key-down", {"space"}, 32},
        {"key-down escape", "key-down", {"escape"}, 27},
        {"key-up f3", "key-up", {"f3"}, 284},
        {"key-down a", "key-down", {"a"}, 97},
        {"key-down alpha9", "key-down", {"alpha9"}, 57},
        {"key-down 9", "key-down", {"9"}, 9},  // a bare number is a code (tab)
        {"axis Horizontal -0.75", "axis", {"Horizontal", "-0.75"}, -0.75},
        {"axis \"Mouse X\" 12", "axis", {"Mouse X", "12"}, 12},
        {"axis Vertical 1e300", "axis", {"Vertical", "1e300"}, 1e300},  // held at 1 when run
        {"ads fill off", "ads fill", {"off"}},
        {"ads auto-close on", "ads auto-close", {"on"}},
        {"ads rewarded-outcome fail-show", "ads rewarded-outcome", {"fail-show"}},
        {"ads banner loaded", "ads", {"banner", "loaded"}},
        {"ads interstitial failed-to-load \"no fill\"",
         "ads",
         {"interstitial", "failed-to-load", "no fill"}},
        {"ads rewarded earned 10 coins", "ads", {"rewarded", "earned", "10", "coins"}, 10},
        {"ads rectangle failed-to-show timeout", "ads", {"rectangle", "failed-to-show", "timeout"}},
        {"consent accept-terms", "consent accept-terms", {}},
        {"consent close off", "consent close", {"off"}},
        {"expect scene Mainmenu", "expect scene", {"Mainmenu"}},
        {"expect scene #0", "expect scene", {"#0"}, 0, 0},
        {"expect count Truck 3", "expect count", {"Truck", "3"}, 3},
        {"expect int best -7", "expect int", {"best", "-7"}, -7},
        {"expect string name \"Ada*\"", "expect string", {"name", "Ada*"}},
        {"expect missing token", "expect missing", {"token"}},
        {"expect active \"Canvas/Pause\" no", "expect active", {"Canvas/Pause", "no"}},
        {"expect field Truck.grounded true", "expect field", {"Truck.grounded", "true"}},
        {"expect field Truck.fuel < 3", "expect field", {"Truck.fuel", "<", "3"}, 3},
        {"expect field Truck.speed > -1.5", "expect field", {"Truck.speed", ">", "-1.5"}, -1.5},
        {"expect text Score/Label \"Score: 10\"", "expect text", {"Score/Label", "Score: 10"}},
        {"expect log \"Race started\"", "expect log", {"Race started"}},
        {"expect no-log \"Crash*\"", "expect no-log", {"Crash*"}},
        {"expect time-scale 0", "expect time-scale", {"0"}},
        {"expect ad banner showing", "expect ad", {"banner", "showing"}},
        {"expect ad banner loaded \"bottom center\"",
         "expect ad",
         {"banner", "loaded", "bottom center"}},
        {"expect ad-extra npa 1", "expect ad-extra", {"npa", "1"}},
        {"expect child-directed yes", "expect child-directed", {"yes"}},
        {"expect toast \"Saved!\"", "expect toast", {"Saved!"}},
        {"expect url https://example.org/privacy", "expect url", {"https://example.org/privacy"}},
        {"expect dialog \"Quit race?\"", "expect dialog", {"Quit race?"}},
        {"expect java com.kestrune.androidutilities.CallActivity.ShowToast \"Hi there\" 1",
         "expect java",
         {"com.kestrune.androidutilities.CallActivity.ShowToast", "Hi there", "1"}},
        {"expect java Bridge.Vibrate", "expect java", {"Bridge.Vibrate"}},
        {"expect sound Truck 2", "expect sound", {"Truck", "2"}, 2},
        {"print store", "print store", {}},
        {"print log", "print log", {}},
        {"print tree", "print tree", {}},
    };
    return cases;
}

TEST(ScriptParser, ParsesEveryForm) {
    for (const ValidCase& c : valid_cases()) {
        SCOPED_TRACE(c.line);
        const Command command = parse_one(c.line);
        EXPECT_EQ(command.verb(), c.verb);
        EXPECT_EQ(command.args, c.args);
        // Compares with a tolerance of a few units in the last place, which suits decimals such as
        // 0.02 that have no exact binary form.
        EXPECT_DOUBLE_EQ(command.number, c.number);
        EXPECT_EQ(command.build_index, c.build_index);
        EXPECT_EQ(command.line, 1);
    }
}

// A row added without a parsing case here fails, so each command's
// arguments are proven once.
TEST(ScriptParser, EveryCommandRowHasAValidCase) {
    std::set<std::string> covered;
    for (const ValidCase& c : valid_cases()) {
        // A set, as several lines share a verb and one of them is enough to cover its row.
        covered.insert(c.verb);
    }
    for (const CommandSpec* row : test::game().commands.rows()) {
        EXPECT_TRUE(covered.contains(std::string(row->verb))) << row->verb;
        // The usage text must open with the verb, since error messages quote it after the word
        // usage, as in usage: load SCENE | load #INDEX.
        EXPECT_TRUE(row->usage.starts_with(row->verb)) << row->usage;
        // A row without a run function could be parsed but not carried out.
        EXPECT_NE(row->run, nullptr) << row->verb;
    }
}

// Holds only the telling part of the message, so the rest can be reworded without touching the
// table.
struct InvalidCase {
    std::string line;
    std::string fragment;  // must appear in the message
};

TEST(ScriptParser, RejectsMalformedLinesWithAUsefulMessage) {
    // Many rows sit just beyond a limit whose last good value is in the valid table or in the
    // message: 10000001 frames against 10000000, key code 512 against 0..511. Overflow has two
    // forms. seconds 1e308 fits in a double and is stopped by the frame limit, while 1e999 does
    // not fit and is out of range. Whole numbers take no exponent, so set-int coins 1e300 is
    // refused for its form, but 99999999999 for its size.
    const std::vector<InvalidCase> cases = {
        {"wiggle", "unknown command 'wiggle'"},
        {"fraems 10", "unknown command 'fraems' (did you mean frames?)"},
        {"expect colour red", "unknown command 'expect colour'"},
        {"expect feild A.b 1", "did you mean expect field?"},
        {"expect", "'expect' needs a second word"},
        {"ads sparkle", "unknown command 'ads sparkle'"},
        {"Boot", "unknown command 'Boot' (did you mean boot?)"},
        {"boot now", "usage: boot"},
        {"platform ios", "editor|desktop|android"},
        {"platform", "usage: platform"},
        {"set-int coins", "usage: set-int KEY N"},
        {"set-int coins 1.5", "whole number"},
        {"set-int coins 99999999999", "out of range"},
        {"set-int coins 1e300", "whole number"},
        {"set-int \"\" 1", "non-empty KEY"},
        {"set-string name Ada Lovelace", "quote arguments that contain spaces"},
        {"load", "usage: load SCENE | load #INDEX"},
        {"load Game Over Snow", "usage: load SCENE"},
        {"load #x1", "usage: load"},  // '#x1' is a comment, leaving no scene
        {"load #1x", "build index"},
        {"load \"\"", "non-empty SCENE"},
        {"load Mainmenuu", "unknown scene 'Mainmenuu' (did you mean Mainmenu?)"},
        {"load \"#1\"", "unknown scene '#1'"},  // quoted: a name, not an index
        {"load #9", "no scene has build index 9"},
        {"expect scene Nowhere", "unknown scene 'Nowhere' (scenes are listed by --list-scenes)"},
        {"expect scene #-1", "usage: expect scene"},
        {"frames abc", "'frames' needs a whole number >= 0 for N, got 'abc'"},
        {"frames -1", "whole number >= 0"},
        {"frames 2.5", "whole number"},
        {"frames 10000001", "at most 10000000 frames"},
        {"frames 2147483647", "at most 10000000 frames"},
        {"frames 5#x", "whole number"},  // '#' inside a word is no comment
        {"seconds -0.5", "number >= 0"},
        {"seconds nan", "'seconds' needs a number"},
        {"seconds 1e308", "at most 10000000 frames"},
        {"seconds 1e999", "out of range"},
        {"frame-dt 0", "from 0.0001 to 1"},
        {"frame-dt 1e-300", "from 0.0001 to 1"},
        {"frame-dt 2", "from 0.0001 to 1"},
        {"time-scale fast", "'time-scale' needs a number"},
        {"time-scale inf", "'time-scale' needs a number"},
        {"time-scale -1", "from 0 to 100"},
        {"time-scale 1e300", "from 0 to 100"},
        {"call Garage", "CLASS.OP"},
        {"call .Repair", "CLASS.OP"},
        {"call DevProbe.", "CLASS.OP"},
        {"call DevProbe.Rename a b", "usage: call CLASS.OP [ARG]"},
        {"call DevProbee.Press", "unknown game class 'DevProbee' (did you mean DevProbe?)"},
        {"call DevProbe.Prss", "DevProbe has no public operation 'Prss' (did you mean Press?)"},
        {"call DevProbe.Press extra", "DevProbe.Press takes no argument, got 'extra'"},
        {"call DevProbe#1.Press extra", "takes no argument"},
        {"call DevProbe.Rename", "DevProbe.Rename takes an argument"},
        {"key-down -3", "key code -3 is out of range (0..511)"},
        {"key-down 512", "key code 512 is out of range (0..511)"},
        {"key-down 99999999999", "out of range"},
        {"key-up escpae", "unknown key 'escpae' (did you mean escape?)"},
        {"key-up spacebar", "unknown key 'spacebar'"},
        {"axis Vertcal 1", "unknown axis 'Vertcal' (did you mean Vertical?)"},
        {"axis Zoom 1", "unknown axis 'Zoom' (axes: Horizontal, Vertical, \"Mouse X\""},
        {"axis Horizontal left", "'axis' needs a number"},
        {"axis Vertical inf", "'axis' needs a number"},
        {"ads fill maybe", "on|off"},
        {"ads rewarded-outcome win", "earn|skip|fail-show"},
        {"ads banner", "usage: ads KIND EVENT"},
        {"ads banner exploded", "loaded|failed-to-load|opened|closed|earned|failed-to-show"},
        {"ads banner loaded now", "usage: ads KIND loaded"},
        {"ads rewarded earned 10", "usage: ads KIND earned AMOUNT TYPE"},
        {"ads rewarded earned lots coins", "'ads event' needs a number for AMOUNT"},
        {"ads interstitial failed-to-load", "usage: ads KIND failed-to-load MSG"},
        {"consent close", "usage: consent close on|off"},
        {"consent decline", "unknown command 'consent decline'"},
        {"expect count Truck", "usage: expect count CLASS N"},
        {"expect count Truck -1", "whole number >= 0"},
        {"expect active Pause true", "yes|no"},
        {"expect child-directed on", "yes|no"},
        {"expect field Truck.fuel", "usage: expect field PATH VALUE"},
        {"expect field Truck.fuel = 3", "'<' or '>'"},
        {"expect field Truck.fuel < low", "'expect field' needs a number for X"},
        {"expect field Truck.fuel < 3 4", "usage: expect field"},
        {"expect log Race started", "quote arguments that contain spaces"},
        {"expect ad popup none", "banner|rectangle|interstitial|rewarded"},
        {"expect ad banner hidden", "none|loading|loaded|showing"},
        {"expect java ShowToast", "CLASS.METHOD"},
        {"expect java", "usage: expect java"},
        {"expect sound Truck many", "whole number"},
        {"print everything", "unknown command 'print everything'"},
        {"click-gui", "usage: click-gui LABEL"},
        {"expect log \"Race started", "unterminated quote"},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParseError error = parse_error(c.line);
        EXPECT_EQ(error.line, 1);
        // The line number is given twice, as a field for code and at the front of the message for
        // the reader.
        EXPECT_TRUE(error.message.starts_with("line 1: ")) << error.message;
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
    }
}

// A `seconds` line is bounded by the frame time in force at that line.
TEST(ScriptParser, SecondsAreBoundedByTheFrameTimeOfTheirLine) {
    const ParseError error = parse_error(
        "seconds 100000\nframe-dt 0.0001\nseconds 1000\n"
        "seconds 1000.5\n");
    EXPECT_EQ(error.line, 4) << error.message;
    EXPECT_NE(error.message.find("at most 10000000 frames"), std::string::npos) << error.message;
}

TEST(ScriptParser, TokenizesQuotesEscapesAndComments) {
    struct Case {
        std::string line;
        Args tokens;
    };
    // Quotes may open and close inside a word, so pre"fix and"post is one token with its spaces
    // kept. A backslash escapes only a quote or another backslash, which leaves C:\maps\x as
    // written. Whether #3 is an index or a comment depends on the command: load and expect scene
    // keep it, but after frames 5 it is dropped with the rest of the line. A carriage return at
    // the end is not part of the last word.
    const std::vector<Case> cases = {
        {"  expect   log\t\"a  b\"  ", {"expect", "log", "a  b"}},
        {"expect log \"a # b\"  # trailing", {"expect", "log", "a # b"}},
        {R"(expect log "say \"hi\" \\ bye")", {"expect", "log", R"(say "hi" \ bye)"}},
        {R"(expect url "C:\maps\x")", {"expect", "url", R"(C:\maps\x)"}},
        {"set-string k \"\"", {"set-string", "k", ""}},
        {"set-string k pre\"fix and\"post", {"set-string", "k", "prefix andpost"}},
        {"frames 5 #1 second", {"frames", "5"}},
        {"frames 5 # note", {"frames", "5"}},
        // '#' opens a comment only at the start of a word.
        {"click DevProbe#1.buttons[0]", {"click", "DevProbe#1.buttons[0]"}},
        {"frames 5#x # x", {"frames", "5#x"}},
        {"# whole line", {}},
        {"#1 is not an index here", {}},
        {"load #3 # third", {"load", "#3"}},
        {"expect scene #12", {"expect", "scene", "#12"}},
        {"boot\r", {"boot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with text in it, so the check for an empty string below proves that a good line
        // clears an old error.
        std::string error = "stale";
        EXPECT_EQ(tokenize_line(c.line, test::game().commands, &error), c.tokens);
        EXPECT_EQ(error, "");
    }
}

TEST(ScriptParser, UnterminatedQuoteIsAnError) {
    // In the second line the last quote is escaped, so it belongs to the text and nothing closes
    // the string. The third is a lone quote with no text after it.
    for (const std::string line : {"expect log \"open", R"(expect log "ends in \")", "\""}) {
        SCOPED_TRACE(line);
        std::string error;
        // An error gives no tokens, not even the complete words before the open quote.
        EXPECT_TRUE(tokenize_line(line, test::game().commands, &error).empty());
        EXPECT_NE(error.find("unterminated quote"), std::string::npos) << error;
    }
}

TEST(ScriptParser, MultiLineScriptKeepsLineNumbersAndSource) {
    const std::string text =
        "# warm-up\r\n"
        "platform editor\r\n"
        "\r\n"
        "boot   # into the menu\r\n"
        "\t  frames 10\r\n"
        "expect log \"Menu # ready\"";
    auto result = parse_script(text, test::game());
    // The streamed part is evaluated only when the assertion fails; on a good result
    // std::get<ParseError> would throw.
    ASSERT_TRUE(std::holds_alternative<Script>(result)) << std::get<ParseError>(result).message;
    const auto& commands = std::get<Script>(result).commands;
    ASSERT_EQ(commands.size(), 4u);
    // The source is the line without its indent, trailing comment and carriage return. A # between
    // quotes is text and stays.
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "platform editor"},
        {4, "boot"},
        {5, "frames 10"},
        {6, "expect log \"Menu # ready\""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[i].line, expected[i].first);
        EXPECT_EQ(commands[i].source, expected[i].second);
    }
    // The source keeps the quotes as typed, while the argument has lost them.
    EXPECT_EQ(commands[3].args, Args{"Menu # ready"});
}

TEST(ScriptParser, FirstErrorNamesItsLine) {
    const ParseError error = parse_error("boot\n\nframes 10\n# note\nframes ten\nwiggle\n");
    EXPECT_EQ(error.line, 5);
    EXPECT_TRUE(error.message.starts_with("line 5: 'frames'")) << error.message;
}

TEST(ScriptParser, LanguageReferenceIsTheDocument) {
    const std::string path = std::string(GM_SOURCE_DIR) + "/docs/scenario-language.md";
    // Binary mode, because the comparison below is byte for byte and must not have line endings
    // translated. A missing file reads as empty text and fails there too.
    std::ifstream file(path, std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A changed usage or description in a command row fails here until the document is generated
    // again.
    EXPECT_EQ(doc, language_reference(test::game().commands))
        << path << " is out of date: gravelmoor --script-help > docs/scenario-language.md";
}

TEST(ScriptParser, PlatformMustPrecedeBoot) {
    const ParseError error = parse_error("platform android\nboot\nplatform desktop\n");
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("before 'boot' (line 2)"), std::string::npos) << error.message;
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // An empty script is valid and gives no commands. The third text begins with a UTF-8 byte
    // order mark, which has to be skipped: otherwise the # would be inside a word and would not
    // open a comment.
    for (const std::string text : {"", "\n\n", "\xEF\xBB\xBF# only a comment\r\n  \t\n"}) {
        auto result = parse_script(text, test::game());
        ASSERT_TRUE(std::holds_alternative<Script>(result));
        EXPECT_TRUE(std::get<Script>(result).commands.empty());
    }
}

TEST(ScriptParser, ReadsFilesAndReportsUnreadableOnes) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "script_parser_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "menu.gms";
    // Written in binary so that the carriage returns reach the file unchanged. The stream closes
    // with the statement, before the parser opens the file.
    std::ofstream(file, std::ios::binary) << "boot\r\nexpect scene #0\r\n";

    auto good = parse_script_file(file, test::game());
    ASSERT_TRUE(std::holds_alternative<Script>(good)) << std::get<ParseError>(good).message;
    EXPECT_EQ(std::get<Script>(good).commands.size(), 2u);

    // Not regular files (a FIFO would block an ordinary open until a writer
    // came; /dev/zero never ends) and a file over the size limit.
    const auto fifo = dir / "fifo.gms";
    // No process opens this pipe for writing, so a reader that opened it the ordinary way would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir / "big.gms";
    // One byte over the limit, while the next file has exactly the limit and must be accepted.
    // Both hold nothing but #, one long comment, so their size is the only thing that can be
    // refused.
    std::ofstream(big, std::ios::binary) << std::string(k_max_script_bytes + 1, '#');
    const auto limit = dir / "limit.gms";
    std::ofstream(limit, std::ios::binary) << std::string(k_max_script_bytes, '#');
    auto at_limit = parse_script_file(limit, test::game());
    ASSERT_TRUE(std::holds_alternative<Script>(at_limit)) << std::get<ParseError>(at_limit).message;

    // Each kind of refusal has its own reason in the message, so a directory, a pipe, a device and
    // a file that is too large can be told apart.
    const std::vector<std::pair<std::filesystem::path, std::string>> refused = {
        {dir / "absent.gms", "No such file"},
        {dir, "not a regular file"},
        {fifo, "not a regular file (it is a pipe)"},
        {"/dev/zero", "not a regular file (it is a device)"},
        {big, "larger than the 1024 KiB"},
    };
    for (const auto& [bad, reason] : refused) {
        auto result = parse_script_file(bad, test::game());
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << bad;
        const ParseError& error = std::get<ParseError>(result);
        EXPECT_EQ(error.line, 0);
        EXPECT_TRUE(error.message.starts_with("cannot read " + bad.string() + ": "))
            << error.message;
        EXPECT_NE(error.message.find(reason), std::string::npos) << error.message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scenario
