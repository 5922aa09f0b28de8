#pragma once

// Scenario scripts drive the headless game: one command a line, parsed up
// front so a typo on line 90 fails before a single frame has run.

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scenario {

enum class Op {
    platform,
    set_int,
    set_string,
    boot,
    load,
    frames,
    seconds,
    frame_dt,
    time_scale,
    call,
    set,
    click,
    key_down,
    key_up,
    axis,
    ads_fill,
    ads_auto_close,
    ads_rewarded_outcome,
    ads_event,
    consent_accept_terms,
    consent_close,
    expect_scene,
    expect_count,
    expect_int,
    expect_string,
    expect_missing,
    expect_active,
    expect_field,
    expect_text,
    expect_log,
    expect_no_log,
    expect_time_scale,
    expect_ad,
    expect_ad_extra,
    expect_child_directed,
    expect_toast,
    expect_url,
    expect_dialog,
    expect_java,
    expect_sound,
    print_store,
    print_log,
    print_tree,
};

enum class Compare { equal, less, greater };

struct Command {
    int line = 0;  // 1-based line in the file
    // Initialised so a default-constructed command never holds an
    // indeterminate enum; the parser always overwrites it.
    Op op{};
    std::string source;  // the line as written, trimmed, without comment (for messages)
    // Arguments after the verb words, unquoted and otherwise raw: the runner
    // interprets values (booleans, vectors, prefix matches ending in '*').
    //   "expect field A.b < 3"         -> {"A.b", "3"}, compare = less, number = 3
    //   "ads rewarded earned 10 coins" -> {"rewarded", "earned", "10", "coins"}, number = 10
    //   "load #1"                      -> {"#1"}, build_index = 1
    std::vector<std::string> args;
    Compare compare = Compare::equal;
    // The parsed numeric argument where the form has exactly one: frames,
    // seconds, frame-dt, time-scale, set-int, axis, key codes, expect int,
    // expect count, expect sound, expect time-scale, the earned amount and the
    // X of a field comparison.
    double number = 0;
    int build_index = -1;  // for load #N / expect scene #N; -1 when a name was given
};

struct Script {
    std::vector<Command> commands;
};

struct ParseError {
    int line;             // 1-based; 0 when the file itself could not be read
    std::string message;  // e.g. "line 7: 'frames' needs a whole number >= 0 for N, got 'abc'"
};

// Pure: text in, commands or the first error out.
std::variant<Script, ParseError> parse_script(std::string_view text);

// An unreadable file yields ParseError{0, "cannot read <path>: <reason>"}.
std::variant<Script, ParseError> parse_script_file(const std::filesystem::path& file);

// Splits one line into unquoted arguments, dropping any comment. A '#'
// outside quotes starts a comment, except the build-index argument of
// "load #N" and "expect scene #N". On an unterminated quote returns nothing
// and sets *error; on success clears it. `error` may be null.
std::vector<std::string> tokenize_line(std::string_view line, std::string* error);

// The verb words of a command ("frames", "expect field", "ads event").
const char* op_name(Op op);

}  // namespace scenario
