#pragma once

#include "engine/platform/device_state.h"
#include "engine/ui/nav_commands.h"

namespace engine {

// Turns the keyboard and the game controller into the UI's navigation
// commands, once a pump: arrows, Tab and Shift+Tab, Enter (and the keypad's),
// Escape; the d-pad or the left stick, A to press, B to go back. A held
// direction repeats after a pause, as menus do.
class NavKeys {
  public:
    static constexpr float k_stick_threshold = 0.6f;
    static constexpr float k_repeat_delay = 0.45f;   // seconds before a held move repeats
    static constexpr float k_repeat_period = 0.12f;  // seconds between repeats

    NavCommands read(const DeviceState& devices, float dt);
    // The screen changed: keys held now (a throttle held through the
    // finish line) say nothing to the new screen until they are released
    // and pressed again; a held arrow stops repeating.
    void ignore_held() { held_move_ = NavMove::none; }

  private:
    struct Held {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool next = false;
        bool previous = false;
        bool press = false;
        bool back = false;
        bool start = false;
        bool escape = false;
    };
    Held last_;
    NavMove held_move_ = NavMove::none;
    float held_for_ = 0.0f;
    glm::vec2 last_mouse_{-1.0f};
    bool last_mouse_down_ = false;
};

}  // namespace engine
