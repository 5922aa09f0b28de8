#pragma once

#include <optional>
#include <string_view>

#include "engine/log/log.h"

namespace test {

// Which captured log lines a test looks for: the whole text, its start or a
// part of it, at one level or at any.
struct LogMatch {
    enum class How { whole, start, part };
    std::string_view text;
    How how = How::whole;
    std::optional<engine::LogLevel> level;
};

// How many lines of the log's capture match.
inline int count_logged(const LogMatch& m) {
    int n = 0;
    for (const engine::LogLine& line : engine::log().captured()) {
        if (m.level && line.level != *m.level) {
            continue;
        }
        const std::string_view text = line.text;
        const bool hit = m.how == LogMatch::How::whole   ? text == m.text
                         : m.how == LogMatch::How::start ? text.starts_with(m.text)
                                                         : text.find(m.text) != text.npos;
        n += hit ? 1 : 0;
    }
    return n;
}

inline bool logged(const LogMatch& m) {
    return count_logged(m) > 0;
}

// The common case: an error line holding `part`.
inline bool logged_error_containing(std::string_view part) {
    return logged({.text = part, .how = LogMatch::How::part, .level = engine::LogLevel::error});
}

}  // namespace test
