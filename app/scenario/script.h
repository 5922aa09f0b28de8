#pragma once

// Scenario scripts drive the headless game: one command a line, parsed up
// front so a typo on line 90 fails before a single frame has run. The
// commands themselves are rows of the command table (command_row.h).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {
struct GameParts;
}

namespace scenario {

struct CommandSpec;
class CommandTable;

inline constexpr double k_default_frame_dt = 1.0 / 60.0;
// The most frames one `frames` or `seconds` line may ask for (about 46 hours
// of game at 60 frames a second): anything larger is a typo, not a test.
inline constexpr long k_max_frames = 10'000'000;
// `frame-dt` bounds: below a tenth of a millisecond a second of game is more
// frames than a line may run; above a second the game clamps the frame anyway.
inline constexpr double k_min_frame_dt = 1e-4;
inline constexpr double k_max_frame_dt = 1.0;
// Scripts are short text files; a bigger one is not a script.
inline constexpr std::size_t k_max_script_bytes = 1024 * 1024;

// The frames `seconds S` runs at a frame time of dt.
long frames_for(double seconds, double dt);

struct Command {
    int line = 0;                       // 1-based line in the file
    const CommandSpec* spec = nullptr;  // the row this line is an instance of
    std::string source;  // the line as written, trimmed, without comment (for messages)
    // Arguments after the verb words, unquoted and otherwise raw: the
    // handlers interpret values (booleans, vectors, prefix matches ending
    // in '*').
    //   "expect field A.b < 3"         -> {"A.b", "<", "3"}, number = 3
    //   "ads rewarded earned 10 coins" -> {"rewarded", "earned", "10", "coins"}, number = 10
    //   "load #1"                      -> {"#1"}, build_index = 1
    std::vector<std::string> args;
    // The parsed numeric argument where the form has one: frames, seconds,
    // frame-dt, time-scale, set-int, axis, key codes (names too), expect
    // int, expect count, expect sound, expect time-scale, the earned amount
    // and the X of a field comparison.
    double number = 0;
    int build_index = -1;  // for load #N / expect scene #N; -1 when a name was given

    // The command's words ("frames", "expect field").
    std::string_view verb() const;
};

struct Script {
    std::vector<Command> commands;
};

struct ParseError {
    int line;             // 1-based; 0 when the file itself could not be read
    std::string message;  // e.g. "line 7: 'frames' needs a whole number >= 0 for N, got 'abc'"
};

// Text in, commands or the first error out. Commands, scene and class names
// are checked against the assembled `game`, which must outlive the script
// (its commands point at the game's command rows); key names against the
// engine's.
std::variant<Script, ParseError> parse_script(std::string_view text, const app::GameParts& game);

// A file that cannot be read (absent, not a regular file, larger than
// k_max_script_bytes) yields ParseError{0, "cannot read <path>: <reason>"}.
std::variant<Script, ParseError> parse_script_file(const std::filesystem::path& file,
                                                   const app::GameParts& game);

// Splits one line into unquoted arguments, dropping any comment. A '#'
// outside quotes starts a comment at the start of a word only (so
// `DevProbe#2.presses` is one argument), except the build-index argument of
// "load #N" and "expect scene #N". On an unterminated quote returns nothing
// and sets *error; on success clears it. `error` may be null.
std::vector<std::string> tokenize_line(std::string_view line, const CommandTable& commands,
                                       std::string* error);

}  // namespace scenario
