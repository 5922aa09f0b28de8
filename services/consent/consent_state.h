#pragma once

#include <optional>

namespace consent {

// A stored answer, numbered as the package keeps it in the store.
enum class ConsentState : int { unknown = 0, no = 1, yes = 2 };

// The state a stored number stands for; nullopt when it is none of them
// (a damaged or hand-edited store).
inline std::optional<ConsentState> consent_state_from_int(int value) {
    switch (value) {
        case 0:
            return ConsentState::unknown;
        case 1:
            return ConsentState::no;
        case 2:
            return ConsentState::yes;
        default:
            return std::nullopt;
    }
}

}  // namespace consent
