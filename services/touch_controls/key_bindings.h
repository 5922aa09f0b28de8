#pragma once

#include <array>

#include "engine/input/key_code.h"

namespace engine {
class ProgressStore;
}

namespace touch_controls {

// The driving keys the player can rebind in the settings, each kept in the
// store under its own key as an engine key code. Missing (0) or a code no
// keyboard key has (a pointer button, out of range) is the default. W, A, S
// and D stay as fixed second keys for driving; the controller's buttons are
// PadBindings'.
class KeyBindings {
  public:
    enum class Action { accelerate, reverse, left, right, handbrake, retry, count };

    struct Binding {
        const char* name;       // as the settings show it
        const char* store_key;  // "Keys.Accelerate", ...
        int default_code;
    };
    static constexpr std::array<Binding, static_cast<std::size_t>(Action::count)> k_bindings = {{
        {"Accelerate", "Keys.Accelerate", engine::key::up_arrow},
        {"Reverse", "Keys.Reverse", engine::key::down_arrow},
        {"Left", "Keys.Left", engine::key::left_arrow},
        {"Right", "Keys.Right", engine::key::right_arrow},
        {"Handbrake", "Keys.Handbrake", engine::key::space},
        {"Retry", "Keys.Retry", engine::key::backspace},
    }};

    // Whether a code can be bound: a keyboard key, not a pointer button, not
    // escape (the back and pause key).
    static bool bindable(int code);
    // The key bound to `action` in `store` (null: the defaults). A stored
    // value that is no bindable key reads as the default; with `told`, that
    // is logged once per bad value (`told` keeps the value last told of).
    static int key(const engine::ProgressStore* store, Action action, int* told = nullptr);
    // "UP", "SPACE", "R", "F5", ...
    static const char* key_name(int code);
};

}  // namespace touch_controls
