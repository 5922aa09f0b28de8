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
    bool dpad_up = false;
    bool dpad_down = false;
    bool dpad_left = false;
    bool dpad_right = false;
    bool left_shoulder = false;
    bool right_shoulder = false;
    bool left_stick = false;  // pressed in
    bool right_stick = false;
    // A trigger past this reads as its button held (key::pad_left_trigger).
    static constexpr float k_trigger_press = 0.5f;

    // Whether the button with this engine code (key::pad_first to
    // key::pad_last) is held; false for any other code or a pad not connected.
    bool held(int code) const;
    // Holds or lets go that button (a trigger all the way or not at all),
    // as a pad would; the pad counts as connected from then on. Other codes
    // are ignored.
    void set_held(int code, bool down);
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
    // A text field of the window's own tools has the keyboard: the game's
    // input layers then read every key as up (pointer buttons still count).
    bool keyboard_captured = false;

    bool key(int code) const {
        return code >= 0 && code < key::count && keys[static_cast<std::size_t>(code)];
    }
    // A key as the game sees it: nothing while a tool's text field types.
    bool game_key(int code) const {
        const bool pointer = code >= key::mouse0 && code <= key::mouse2;
        return (pointer || !keyboard_captured) && key(code);
    }
};

}  // namespace engine
