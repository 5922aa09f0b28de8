#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "app/scenario/command_row.h"

namespace scenario {

// The scenario language: every command row, owned by whoever assembled the
// game (a session, the script runner, a test) and read by the parser,
// `--script-help` and the runner. Rows keep their addresses for the table's
// life, as parsed commands point at them, so a parsed script must not
// outlive the table it was parsed against.
class CommandTable {
  public:
    CommandTable() = default;
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    // Adds rows to the language. A verb added twice with the same usage is
    // kept once (the assembly may run again); two different rows for one
    // verb abort, as two files would then disagree on what a script means.
    void add(std::vector<CommandSpec> rows);

    // Every row, in the order the language is printed (by section, then verb).
    const std::vector<const CommandSpec*>& rows() const { return sorted_; }
    const CommandSpec* find(std::string_view verb) const;

  private:
    std::deque<CommandSpec> rows_;  // a deque: adding never moves a row
    std::vector<const CommandSpec*> sorted_;
};

}  // namespace scenario
