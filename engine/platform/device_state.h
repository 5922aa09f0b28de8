#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/key_code.h"

namespace engine {

struct GamepadState {
    bool connected = false;
    // Sticks in -1..1 with y up; triggers in 0..1.
    float left_x = 0.0f;
    float left_y = 0.0f;
    float right_x = 0.0f;
    float right_y = 0.0f;
    float left_trigger = 0.0f;
    float right_trigger = 0.0f;
    bool south = false;  // A on most pads
    bool east = false;
    bool west = false;
    bool north = false;
    bool start = false;
    bool back = false;
};

struct TouchPoint {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};  // window pixels, origin top-left
};

// What the player's devices say this frame, as the window's event pump left
// it. Plain data, so input layers above the engine read it without SDL.
struct DeviceState {
    static constexpr int k_max_touches = 10;

    std::array<bool, key::count> keys{};  // engine key codes held, pointer buttons included
    glm::vec2 mouse_position{0.0f};       // window pixels, origin top-left
    glm::vec2 mouse_delta{0.0f};          // since the last pump
    float wheel = 0.0f;             // notches since the last pump, positive away from the player
    bool mouse_from_touch = false;  // the pointer is a finger the system turned into a mouse
    std::array<TouchPoint, k_max_touches> touches{};
    int touch_count = 0;
    bool touch_seen = false;  // any finger since start: the player is on a touch screen
    GamepadState pad;
    int window_width = 1280;
    int window_height = 720;
    // UTF-8 text typed since the last pump, for text fields.
    std::array<char, 64> text{};

    bool key(int code) const {
        return code >= 0 && code < key::count && keys[static_cast<std::size_t>(code)];
    }
};

}  // namespace engine
