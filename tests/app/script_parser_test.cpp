#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/scenario/script.h"

namespace scenario {
namespace {

using Args = std::vector<std::string>;

Command parse_one(const std::string& line) {
    auto result = parse_script(line);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << line << " -> " << error->message;
        return {};
    }
    const Script& script = std::get<Script>(result);
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? Command{} : script.commands.front();
}

ParseError parse_error(const std::string& text) {
    auto result = parse_script(text);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        return *error;
    }
    ADD_FAILURE() << "accepted: " << text;
    return {-1, ""};
}

struct ValidCase {
    std::string line;
    Op op;
    Args args;
    Compare compare = Compare::equal;
    double number = 0;
    int build_index = -1;
};

const std::vector<ValidCase>& valid_cases() {
    static const std::vector<ValidCase> cases = {
        {"platform android", Op::platform, {"android"}},
        {"set-int coins -40", Op::set_int, {"coins", "-40"}, Compare::equal, -40},
        {"set-string name \"\"", Op::set_string, {"name", ""}},
        {"set-string name \"Ada Lovelace\"", Op::set_string, {"name", "Ada Lovelace"}},
        {"boot", Op::boot, {}},
        {"load \"Game Over Snow\"", Op::load, {"Game Over Snow"}},
        {"load #2", Op::load, {"#2"}, Compare::equal, 0, 2},
        {"load \"#2\"", Op::load, {"#2"}},  // quoted: a scene that happens to be named #2
        {"frames 0", Op::frames, {"0"}},
        {"frames 120", Op::frames, {"120"}, Compare::equal, 120},
        {"seconds 1.5", Op::seconds, {"1.5"}, Compare::equal, 1.5},
        {"frame-dt 0.02", Op::frame_dt, {"0.02"}, Compare::equal, 0.02},
        {"time-scale .5", Op::time_scale, {".5"}, Compare::equal, 0.5},
        {"call Garage.Repair", Op::call, {"Garage.Repair"}},
        {"call Garage.Buy \"Red Truck\"", Op::call, {"Garage.Buy", "Red Truck"}},
        {"set Truck.position 1,2,3", Op::set, {"Truck.position", "1,2,3"}},
        {"click \"Canvas/Play Button\"", Op::click, {"Canvas/Play Button"}},
        {"key-down 32", Op::key_down, {"32"}, Compare::equal, 32},
        {"key-up 273", Op::key_up, {"273"}, Compare::equal, 273},
        {"axis Horizontal -0.75", Op::axis, {"Horizontal", "-0.75"}, Compare::equal, -0.75},
        {"ads fill off", Op::ads_fill, {"off"}},
        {"ads auto-close on", Op::ads_auto_close, {"on"}},
        {"ads rewarded-outcome fail-show", Op::ads_rewarded_outcome, {"fail-show"}},
        {"ads banner loaded", Op::ads_event, {"banner", "loaded"}},
        {"ads interstitial failed-to-load \"no fill\"",
         Op::ads_event,
         {"interstitial", "failed-to-load", "no fill"}},
        {"ads rewarded earned 10 coins",
         Op::ads_event,
         {"rewarded", "earned", "10", "coins"},
         Compare::equal,
         10},
        {"ads rectangle failed-to-show timeout",
         Op::ads_event,
         {"rectangle", "failed-to-show", "timeout"}},
        {"consent accept-terms", Op::consent_accept_terms, {}},
        {"consent close off", Op::consent_close, {"off"}},
        {"expect scene \"Main Menu\"", Op::expect_scene, {"Main Menu"}},
        {"expect scene #0", Op::expect_scene, {"#0"}, Compare::equal, 0, 0},
        {"expect count Truck 3", Op::expect_count, {"Truck", "3"}, Compare::equal, 3},
        {"expect int best -7", Op::expect_int, {"best", "-7"}, Compare::equal, -7},
        {"expect string name \"Ada*\"", Op::expect_string, {"name", "Ada*"}},
        {"expect missing token", Op::expect_missing, {"token"}},
        {"expect active \"Canvas/Pause\" no", Op::expect_active, {"Canvas/Pause", "no"}},
        {"expect field Truck.grounded true", Op::expect_field, {"Truck.grounded", "true"}},
        {"expect field Truck.fuel < 3", Op::expect_field, {"Truck.fuel", "3"}, Compare::less, 3},
        {"expect field Truck.speed > -1.5",
         Op::expect_field,
         {"Truck.speed", "-1.5"},
         Compare::greater,
         -1.5},
        {"expect text Score/Label \"Score: 10\"", Op::expect_text, {"Score/Label", "Score: 10"}},
        {"expect log \"Race started\"", Op::expect_log, {"Race started"}},
        {"expect no-log \"Crash*\"", Op::expect_no_log, {"Crash*"}},
        {"expect time-scale 0", Op::expect_time_scale, {"0"}},
        {"expect ad banner showing", Op::expect_ad, {"banner", "showing"}},
        {"expect ad banner loaded \"bottom center\"",
         Op::expect_ad,
         {"banner", "loaded", "bottom center"}},
        {"expect ad-extra npa 1", Op::expect_ad_extra, {"npa", "1"}},
        {"expect child-directed yes", Op::expect_child_directed, {"yes"}},
        {"expect toast \"Saved!\"", Op::expect_toast, {"Saved!"}},
        {"expect url https://example.org/privacy", Op::expect_url, {"https://example.org/privacy"}},
        {"expect dialog \"Quit race?\"", Op::expect_dialog, {"Quit race?"}},
        {"expect java com.kestrune.androidutilities.CallActivity.ShowToast \"Hi there\" 1",
         Op::expect_java,
         {"com.kestrune.androidutilities.CallActivity.ShowToast", "Hi there", "1"}},
        {"expect java Bridge.Vibrate", Op::expect_java, {"Bridge.Vibrate"}},
        {"expect sound Truck 2", Op::expect_sound, {"Truck", "2"}, Compare::equal, 2},
        {"print store", Op::print_store, {}},
        {"print log", Op::print_log, {}},
        {"print tree", Op::print_tree, {}},
    };
    return cases;
}

TEST(ScriptParser, ParsesEveryForm) {
    for (const ValidCase& c : valid_cases()) {
        SCOPED_TRACE(c.line);
        const Command command = parse_one(c.line);
        EXPECT_EQ(command.op, c.op);
        EXPECT_EQ(command.args, c.args);
        EXPECT_EQ(command.compare, c.compare);
        EXPECT_DOUBLE_EQ(command.number, c.number);
        EXPECT_EQ(command.build_index, c.build_index);
        EXPECT_EQ(command.line, 1);
    }
}

TEST(ScriptParser, EveryOpHasADistinctNameAndAValidCase) {
    std::set<Op> covered;
    for (const ValidCase& c : valid_cases()) {
        covered.insert(c.op);
    }
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(Op::print_tree); ++i) {
        const Op op = static_cast<Op>(i);
        EXPECT_TRUE(covered.contains(op)) << op_name(op);
        EXPECT_TRUE(names.insert(op_name(op)).second) << op_name(op);
    }
}

struct InvalidCase {
    std::string line;
    std::string fragment;  // must appear in the message
};

TEST(ScriptParser, RejectsMalformedLinesWithAUsefulMessage) {
    const std::vector<InvalidCase> cases = {
        {"wiggle", "unknown command 'wiggle'"},
        {"expect colour red", "unknown command 'expect colour'"},
        {"expect", "'expect' needs a second word"},
        {"ads sparkle", "unknown command 'ads sparkle'"},
        {"Boot", "unknown command 'Boot'"},
        {"boot now", "usage: boot"},
        {"platform ios", "editor|desktop|android"},
        {"platform", "usage: platform"},
        {"set-int coins", "usage: set-int KEY N"},
        {"set-int coins 1.5", "whole number"},
        {"set-int coins 99999999999", "out of range"},
        {"set-int \"\" 1", "non-empty KEY"},
        {"set-string name Ada Lovelace", "quote arguments that contain spaces"},
        {"load", "usage: load SCENE | load #INDEX"},
        {"load Game Over Snow", "usage: load SCENE"},
        {"load #x1", "usage: load"},  // '#x1' is a comment, leaving no scene
        {"load #1x", "build index"},
        {"load \"\"", "non-empty SCENE"},
        {"expect scene #-1", "usage: expect scene"},
        {"frames abc", "'frames' needs a whole number >= 0 for N, got 'abc'"},
        {"frames -1", "whole number >= 0"},
        {"frames 2.5", "whole number"},
        {"seconds -0.5", "number >= 0"},
        {"seconds nan", "'seconds' needs a number"},
        {"frame-dt 0", "number > 0"},
        {"time-scale fast", "'time-scale' needs a number"},
        {"time-scale inf", "'time-scale' needs a number"},
        {"call Garage", "CLASS.OP"},
        {"call .Repair", "CLASS.OP"},
        {"call Garage.", "CLASS.OP"},
        {"call Garage.Buy a b", "usage: call CLASS.OP [ARG]"},
        {"key-down -3", "whole number >= 0"},
        {"axis Horizontal left", "'axis' needs a number"},
        {"ads fill maybe", "on|off"},
        {"ads rewarded-outcome win", "earn|skip|fail-show"},
        {"ads banner", "usage: ads KIND EVENT"},
        {"ads banner exploded", "EVENT loaded|failed-to-load"},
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
        {"expect log \"Race started", "unterminated quote"},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParseError error = parse_error(c.line);
        EXPECT_EQ(error.line, 1);
        EXPECT_TRUE(error.message.starts_with("line 1: ")) << error.message;
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
    }
}

TEST(ScriptParser, TokenizesQuotesEscapesAndComments) {
    struct Case {
        std::string line;
        Args tokens;
    };
    const std::vector<Case> cases = {
        {"  expect   log\t\"a  b\"  ", {"expect", "log", "a  b"}},
        {"expect log \"a # b\"  # trailing", {"expect", "log", "a # b"}},
        {R"(expect log "say \"hi\" \\ bye")", {"expect", "log", R"(say "hi" \ bye)"}},
        {R"(expect url "C:\maps\x")", {"expect", "url", R"(C:\maps\x)"}},
        {"set-string k \"\"", {"set-string", "k", ""}},
        {"set-string k pre\"fix and\"post", {"set-string", "k", "prefix andpost"}},
        {"frames 5#no space needed", {"frames", "5"}},
        {"frames 5 #1 second", {"frames", "5"}},
        {"# whole line", {}},
        {"#1 is not an index here", {}},
        {"load #3 # third", {"load", "#3"}},
        {"expect scene #12", {"expect", "scene", "#12"}},
        {"boot\r", {"boot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error = "stale";
        EXPECT_EQ(tokenize_line(c.line, &error), c.tokens);
        EXPECT_EQ(error, "");
    }
}

TEST(ScriptParser, UnterminatedQuoteIsAnError) {
    for (const std::string line : {"expect log \"open", R"(expect log "ends in \")", "\""}) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_TRUE(tokenize_line(line, &error).empty());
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
    auto result = parse_script(text);
    ASSERT_TRUE(std::holds_alternative<Script>(result)) << std::get<ParseError>(result).message;
    const auto& commands = std::get<Script>(result).commands;
    ASSERT_EQ(commands.size(), 4u);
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
    EXPECT_EQ(commands[3].args, Args{"Menu # ready"});
}

TEST(ScriptParser, FirstErrorNamesItsLine) {
    const ParseError error = parse_error("boot\n\nframes 10\n# note\nframes ten\nwiggle\n");
    EXPECT_EQ(error.line, 5);
    EXPECT_TRUE(error.message.starts_with("line 5: 'frames'")) << error.message;
}

TEST(ScriptParser, PlatformMustPrecedeBoot) {
    const ParseError error = parse_error("platform android\nboot\nplatform desktop\n");
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("before 'boot' (line 2)"), std::string::npos) << error.message;
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const std::string text : {"", "\n\n", "\xEF\xBB\xBF# only a comment\r\n  \t\n"}) {
        auto result = parse_script(text);
        ASSERT_TRUE(std::holds_alternative<Script>(result));
        EXPECT_TRUE(std::get<Script>(result).commands.empty());
    }
}

TEST(ScriptParser, ReadsFilesAndReportsUnreadableOnes) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "script_parser_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "menu.gms";
    std::ofstream(file, std::ios::binary) << "boot\r\nexpect scene #0\r\n";

    auto good = parse_script_file(file);
    ASSERT_TRUE(std::holds_alternative<Script>(good)) << std::get<ParseError>(good).message;
    EXPECT_EQ(std::get<Script>(good).commands.size(), 2u);

    for (const auto& bad : {dir / "absent.gms", dir}) {
        auto result = parse_script_file(bad);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << bad;
        const ParseError& error = std::get<ParseError>(result);
        EXPECT_EQ(error.line, 0);
        EXPECT_TRUE(error.message.starts_with("cannot read " + bad.string() + ": "))
            << error.message;
        EXPECT_GT(error.message.size(), ("cannot read " + bad.string() + ": ").size());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scenario
