/*
 * Holds the rows of the scenario language and prints them as its reference page. add() stores each
 * row in a deque and a pointer to it in a second list, kept sorted by section and verb; find()
 * searches the stored rows, and rows() hands out the sorted pointers. language_reference() walks
 * those pointers, starts a heading and a code block where the section changes, and sets the fixed
 * texts and key names around them. It relies on the sorting: unsorted rows would print the same
 * heading more than once.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "app/scenario/command_table.h"
#include "app/scenario/input_names.h"

namespace scenario {

namespace {

const char* section_title(Section s) {
    switch (s) {
        case Section::setup:
            return "Setting up";
        case Section::time:
            return "Running frames";
        case Section::act:
            return "Acting as the player";
        case Section::services:
            return "Driving the services";
        case Section::expect:
            return "Expectations (the first that does not hold ends the run with exit 1)";
        case Section::print:
            return "Looking around";
    }
    // Reached only by a value outside the enumeration, since each section returns its title above.
    return "?";
}

constexpr std::size_t k_help_column = 42;

// Prints the usage on the left and the help from column 42 on. A usage of 40 characters still
// shares the line, with two spaces between; one of 41 gets a line of its own and the help starts
// below it.
void print_row(std::ostream& out, const CommandSpec& row) {
    std::string_view help = row.help;
    std::string line(row.usage);
    if (line.size() + 1 >= k_help_column) {
        out << line << "\n";
        line.clear();
    }
    while (true) {
        const std::size_t br = help.find('\n');
        // Pads the usage on the first pass. Later passes start from an empty string, so each
        // further help line is indented by 42 spaces.
        line.resize(k_help_column, ' ');
        out << line << help.substr(0, br) << "\n";
        if (br == std::string_view::npos) {
            break;
        }
        help.remove_prefix(br + 1);
        line.clear();
    }
}

constexpr const char* k_intro =
    "# The scenario language\n"
    "\n"
    "<!-- Written by `gravelmoor --script-help`; a test keeps the two equal.\n"
    "     After changing a command: gravelmoor --script-help > docs/scenario-language.md -->\n"
    "\n"
    "`gravelmoor --headless --script FILE` runs a script against the real game\n"
    "with a fresh store and the simulated ads SDK, and exits 0 when every\n"
    "expectation held, 1 with the failing line and what it saw otherwise, and 2\n"
    "for a script it cannot read or parse, naming the line. A script is a\n"
    "regular file of at most 1 MiB.\n"
    "\n"
    "One command a line. `#` at the start of a word starts a comment (inside a\n"
    "word, as in `DevProbe#2.presses`, it is part of the word). Arguments with\n"
    "spaces are double-quoted; `\\\"` and `\\\\` escape inside quotes. Scene,\n"
    "axis and key names, and numbers, are checked before the first frame runs,\n"
    "so a typo fails at its line with exit 2 and the nearest valid name.\n"
    "\n"
    "Ads default to fill on, no latency, full-screen ads closing by themselves\n"
    "one frame after they open, a rewarded ad earning 10 \"coins\" before it\n"
    "closes. Frames run at 1/60 s of real time unless `frame-dt` says otherwise.\n";

constexpr const char* k_values =
    "## Paths, references and values\n"
    "\n"
    "A PATH starts at the one live instance of a game class (created and not\n"
    "destroyed, whether its object is active or not; `CLASS#N` picks the Nth,\n"
    "counting from 1, in creation order when there are several) and follows\n"
    "field names: `CLASS.FIELD`, then any of `[i]` (an array element), `/N`\n"
    "(child N of an object), `.NAME` (a field of a record or a component, or an\n"
    "engine property: `active`, `name`, `children` (count), `position`,\n"
    "`local_position`, `euler`, `local_euler`, `local_scale`, `velocity`,\n"
    "`speed`, `text`, `motor_torque`, `brake_torque`, `steer_angle`, `rpm`,\n"
    "`radius`). An enumeration reads and writes by its value's name or number.\n"
    "A REF is a PATH that ends at an object. `active` is the object's own flag,\n"
    "whatever its parents are.\n"
    "\n"
    "Numbers compare within 1e-4 and must be finite; a value written into a\n"
    "field must fit it (an int field takes -2147483648..2147483647). Vectors are\n"
    "written `x,y,z`. A TEXT that ends in `*` matches any text that begins with\n"
    "the rest. `boot` and `load` build the scene and run no frame; `call` and\n"
    "`click` act at once, between frames; `click-gui` acts in the next GUI pass.\n"
    "\n"
    "Limits: `frames` and `seconds` run at most 10000000 frames a line;\n"
    "`frame-dt` is 0.0001..1; `time-scale` is 0..100. An axis value past its\n"
    "range is held at the end of it: `Horizontal` and `Vertical` run -1..1,\n"
    "the pointer axes -1000..1000.\n";

}  // namespace

void CommandTable::add(std::vector<CommandSpec> added) {
    auto& r = rows_;
    for (CommandSpec& row : added) {
        // Rows of the same batch are found too, as each is stored before the next is looked up.
        const auto same = std::find_if(r.begin(), r.end(),
                                       [&](const CommandSpec& c) { return c.verb == row.verb; });
        if (same == r.end()) {
            r.push_back(std::move(row));
            // Points at the stored row, since `row` has been moved from and dies with the
            // argument.
            sorted_.push_back(&r.back());
            continue;
        }
        // The assembly may run more than once; the copies agree.
        if (same->usage != row.usage) {
            std::fprintf(stderr, "scenario command '%.*s' is defined twice: '%.*s' and '%.*s'\n",
                         static_cast<int>(row.verb.size()), row.verb.data(),
                         static_cast<int>(same->usage.size()), same->usage.data(),
                         static_cast<int>(row.usage.size()), row.usage.data());
            std::abort();
        }
    }
    // The printed order is the language's, not the order the files added
    // their rows in.
    std::sort(sorted_.begin(), sorted_.end(), [](const CommandSpec* a, const CommandSpec* b) {
        // Sections compare in the order the enumeration declares them. Verbs are unique in the
        // table, so no two rows tie and the order does not depend on how they were added.
        return a->section != b->section ? a->section < b->section : a->verb < b->verb;
    });
}

const CommandSpec* CommandTable::find(std::string_view verb) const {
    for (const CommandSpec& row : rows_) {
        if (row.verb == verb) {
            return &row;
        }
    }
    return nullptr;
}

std::string language_reference(const CommandTable& table) {
    std::ostringstream out;
    out << k_intro;
    bool first = true;
    Section section{};
    for (const CommandSpec* row : table.rows()) {
        // `first` is needed because `section` starts out as Section::setup: a table that begins
        // with a setup row would otherwise get no heading. It also keeps a closing fence from
        // being printed before one was opened.
        if (first || row->section != section) {
            out << (first ? "" : "```\n") << "\n## " << section_title(row->section) << "\n\n```\n";
            section = row->section;
            first = false;
        }
        print_row(out, *row);
    }
    // An empty table has opened no code block, so there is none to close.
    if (!first) {
        out << "```\n";
    }
    out << "\n" << k_values;
    out << "\n## Keys\n\n"
           "`key-down` and `key-up` take an engine key code (0..511) or one of these\n"
           "names (the code in brackets):\n\n";
    std::string line;
    for (const KeyName& key : key_names()) {
        const std::string item = key.name + " (" + std::to_string(key.code) + ")";
        // The 2 stands for the ", " between items. A line of 60 characters takes an item of 14 (60
        // + 2 + 14 = 76), while one of 15 starts a new line.
        if (!line.empty() && line.size() + 2 + item.size() > 76) {
            out << line << ",\n";
            line.clear();
        }
        line += (line.empty() ? "" : ", ") + item;
    }
    out << line << "\n";
    return out.str();
}

}  // namespace scenario
