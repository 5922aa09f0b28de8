#pragma once

#include <array>
#include <cstddef>

#include "engine/input/key_code.h"

namespace engine {
class ProgressStore;
struct GamepadState;
}  // namespace engine

namespace touch_controls {

// The game controller's buttons the player can rebind in the settings,
// each kept in the store under its own key as the button's engine code
// (key::pad_first to key::pad_last). The left stick always steers and, while
// neither pedal is pressed, drives; B, Back and Start are not rebindable:
// they are the way back and the pause on every screen. A pedal bound to a
// trigger follows how far it is pulled; bound to a button it is all or
// nothing.
class PadBindings {
  public:
    enum class Action { accelerate, reverse, handbrake, retry, recover, count };

    struct Binding {
        const char* name;       // as the settings show it
        const char* store_key;  // "Pad.Accelerate", ...
        int default_code;
    };
    static constexpr std::size_t k_count = static_cast<std::size_t>(Action::count);
    static constexpr std::array<Binding, k_count> k_bindings = {{
        {"Accelerate", "Pad.Accelerate", engine::key::pad_right_trigger},
        {"Reverse", "Pad.Reverse", engine::key::pad_left_trigger},
        {"Handbrake", "Pad.Handbrake", engine::key::pad_south},
        {"Retry", "Pad.Retry", engine::key::pad_west},
        {"Recover", "Pad.Recover", engine::key::pad_north},
    }};

    // Whether a code can be bound: a controller button other than B, Back and Start.
    static bool bindable(int code);
    // The button bound to `action` in `store` (null: the defaults). Missing
    // (0) is the default; so is any other value that is no bindable button,
    // which is also logged once: `told`, when given, keeps the last bad value
    // logged for this action, so a damaged save costs one line, not one a frame.
    static int button(const engine::ProgressStore* store, Action action, int* told = nullptr);
    // Binds `code` to `action`; false, and nothing stored, when it cannot be bound.
    static bool bind(engine::ProgressStore& store, Action action, int code);
    // Every action back to its default.
    static void reset(engine::ProgressStore& store);
    // Another action bound to the same button as `action`, or Action::count.
    static Action clash(const engine::ProgressStore* store, Action action);
    // How far the button is pressed, 0 to 1 (a trigger's pull, else 0 or 1).
    static float value(const engine::GamepadState& pad, int code);
    // "A", "RT", "D-UP", ...; "?" for a code that is no controller button.
    static const char* button_name(int code);
};

}  // namespace touch_controls
