#pragma once

// One row per scenario command: its verb, how it is written, what its
// arguments are and what it does. The parser, `--script-help` and the
// runner all read these rows, so a new command is one row in the file that
// owns it (core commands in core_commands.cpp, service commands in their
// session plug-in), added to a CommandTable by that file's add_*_commands
// function, which the app's inventory (app/register_app.cpp) calls.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/script.h"

namespace engine {
class SceneCatalogue;
namespace reflect {
class Registry;
}
}  // namespace engine

namespace scenario {

class Runner;
class CommandTable;

// How the parser checks one argument before a frame has run.
enum class Arg {
    text,          // any text, empty allowed
    name,          // non-empty text: store keys, classes, refs, paths
    whole,         // an integer that fits 32 bits
    count,         // an integer >= 0 that fits 32 bits
    frames,        // a frame count, 0..k_max_frames
    decimal,       // a finite number
    non_negative,  // a finite number >= 0
    choice,        // one of the '|'-separated words in `choices`
    scene,         // a scene of the catalogue, by name or #INDEX
    member,        // NAME.NAME (CLASS.OP, CLASS.METHOD)
    key,           // a key name or code
    axis,          // an axis the game reads
};

enum class Need { one, optional, any_more };

struct ArgSpec {
    std::string_view label;  // as the usage text writes it: "N", "KEY"
    Arg kind = Arg::text;
    std::string_view choices = {};
    Need need = Need::one;
};

// What parsing knows from the lines before: rules that span lines.
struct ParseState {
    double frame_dt = k_default_frame_dt;
    int boot_line = 0;  // the first `boot`, 0 before it
    // What the script is checked against: the assembled game's language,
    // scenes and classes. Never null while a script is parsed.
    const CommandTable* commands = nullptr;
    const engine::SceneCatalogue* scenes = nullptr;
    const engine::reflect::Registry* classes = nullptr;
};

// Where a command sits in the printed language.
enum class Section { setup, time, act, services, expect, print };

struct CommandSpec {
    std::string_view verb;   // the command's words: "frames", "expect field"
    std::string_view usage;  // "expect field PATH VALUE | expect field PATH < X"
    std::string_view help;   // what it does; '\n' breaks the printed line
    Section section = Section::act;
    std::vector<ArgSpec> args;
    // Rules the argument kinds cannot say (a relation between arguments, a
    // range that depends on earlier lines). Runs after the arguments are
    // checked; returns what is wrong, or nothing. May be null.
    std::string (*check)(Command& command, ParseState& state) = nullptr;
    // Acts or checks between frames. Returns false with the reason in
    // `failure` when an expectation does not hold or the game refuses.
    bool (*run)(Runner& runner, const Command& command, std::string& failure) = nullptr;
};

// The core language: setting up, time, acting, expecting, printing.
void add_core_commands(CommandTable& table);

// The language as `gravelmoor --script-help` prints it and
// docs/scenario-language.md holds it.
std::string language_reference(const CommandTable& table);

}  // namespace scenario
