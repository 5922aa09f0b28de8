#pragma once

// The one home for how scripts compare and spell text: every command and
// every plug-in matches expectations and quotes names the same way.

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// An expected TEXT: equal, or a prefix when it ends in '*'.
bool text_matches(std::string_view actual, std::string_view expected);

// A value as messages show it: "Saved!".
std::string quote(std::string_view s);

// A word of the language as messages show it: 'expect field'.
std::string named(std::string_view s);

// A name as a script would have to write it: bare when it is one word,
// double-quoted (with '"' and '\' escaped) when it has spaces, quotes or a
// leading '#', or is empty.
std::string as_written(std::string_view s);

// The candidate closest to `word` (case does not count, edits do), or empty
// when none is close enough to be a likely typo.
std::string nearest(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean Vertical?)" when a candidate is near; otherwise the valid
// names (" (axes: Horizontal, Vertical)"), or, for a long list and a
// `listed_by`, where to find them (" (scenes are listed by --list-scenes)").
std::string suggestion(std::string_view word, const std::vector<std::string>& candidates,
                       std::string_view plural, std::string_view listed_by = {});

// "unknown axis 'Vertcal' (did you mean Vertical?)": the word and its
// suggestion().
std::string unknown(std::string_view what, std::string_view word,
                    const std::vector<std::string>& candidates, std::string_view plural,
                    std::string_view listed_by = {});

}  // namespace scenario
