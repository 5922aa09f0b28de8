#pragma once

// Programmer errors stop the game loudly, with the reason: the message says
// which rule was broken, where <cassert> would print only the expression.
// Bad data and failed IO never come here; they log and fall back (see
// engine/log). Kept in every build: the checks are cheap and guard rules
// whose breach would otherwise corrupt state quietly.

namespace engine::detail {

[[noreturn]] void check_failed(const char* file, int line, const char* condition,
                               const char* message);

}  // namespace engine::detail

#define GM_CHECK(condition, message)                                                 \
    do {                                                                             \
        if (!(condition)) {                                                          \
            ::engine::detail::check_failed(__FILE__, __LINE__, #condition, message); \
        }                                                                            \
    } while (false)
