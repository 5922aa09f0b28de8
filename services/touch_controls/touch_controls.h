#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/platform/device_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/overlay.h"
#include "engine/ui/rect.h"
#include "services/touch_controls/key_bindings.h"
#include "services/touch_controls/pad_bindings.h"

namespace engine {
class ProgressStore;
}

namespace touch_controls {

// The input layer behind the game's named axes and its handbrake key:
//   "Vertical"          throttle (+) and reverse (-), -1..1
//   "Horizontal"        steering, left (-) to right (+), -1..1
//   "Mouse X", "Mouse Y", "Mouse ScrollWheel"   pointer movement of the frame
//   key 32 (space)      handbrake
//   key 27 (escape)     the back key: also the controller's B and back buttons
//   key 8 (backspace)   quick retry: also the controller's Retry (X)
//   key 114 (r)         put the vehicle back on the course: also the controller's Recover (Y)
// fed by the keyboard (the player's keys, see KeyBindings, and WASD), the
// mouse, a game controller (left stick steers; the player's buttons, see
// PadBindings: the triggers drive, A is the handbrake) and
// on-screen controls in the usual phone layout: steering at the left
// (a steering pad, or left and right buttons; the switch above them picks
// one and is remembered), accelerator and brake at the right.
//
// The on-screen controls show while an active PlayerAvatar is in play
// and the player is playing by touch: always on the android platform; on
// desktop and in the editor from the first finger on the window until the
// next key or pad press (whichever the player touched last is how they
// play). F3 (show_on_screen) flips that by hand. They never show while the
// level's HUD has its driving controls hidden (the pause menu), nor while
// something covers the game (a dialog, a full-screen ad, the inspector):
// drawn there they would sit over that screen's buttons, and a finger on
// the dialog would drive the truck. The caption above the steering names
// the steering set; the HUD's control button is the one switch between
// the sets, so the layer draws no switch of its own.
//
class TouchControls final : public engine::InputSource,
                            public engine::OverlayLayer,
                            public engine::SceneListener {
  public:
    enum class Steering { pad = 0, buttons = 1 };

    // Its own store key: which steering set the player chose.
    static constexpr const char* k_steering_key = "TouchControls.SteeringMode";
    // Its own store key: whether the on-screen controls show. Missing or 0
    // is automatic (as described above), 1 always while a vehicle is in
    // play, 2 never (show_on_screen and F3 included). Read every frame, so
    // a change acts at once.
    static constexpr const char* k_shown_key = "TouchControls.Shown";
    enum class Shown { automatic = 0, always = 1, never = 2 };
    // The share of "Horizontal" that the steering keys gave this frame, on
    // an axis of its own: the vehicle's handling shapes what keys give (a
    // key is all or nothing, a stick is not) and leaves the rest alone.
    static constexpr const char* k_key_steering_axis = "Horizontal Keys";
    // How fast a key's axis moves toward its target, and back to rest, per second.
    static constexpr float k_key_sensitivity = 3.0f;
    static constexpr float k_key_gravity = 3.0f;
    static constexpr float k_stick_dead_zone = 0.15f;
    // Axis units per window pixel of pointer movement, and per wheel notch.
    static constexpr float k_pointer_scale = 0.1f;
    static constexpr float k_wheel_scale = 0.1f;

    // The control rectangles as laid out for a 1920 x 1080 window. In any
    // other window each keeps its distance from its own corner (steering at
    // the bottom left, pedals at the bottom right), scaled by the smaller of
    // width / 1920 and height / 1080, so the controls stay in the corners
    // and on screen at every aspect ratio.
    static constexpr engine::Rect k_caption{60, 700, 560, 50};
    static constexpr engine::Rect k_steer_pad{60, 760, 560, 260};
    static constexpr engine::Rect k_left_button{60, 780, 240, 240};
    static constexpr engine::Rect k_right_button{380, 780, 240, 240};
    static constexpr engine::Rect k_brake{1460, 790, 190, 230};
    static constexpr engine::Rect k_handbrake{1460, 660, 190, 110};
    static constexpr engine::Rect k_accelerator{1690, 690, 190, 330};

    TouchControls(const engine::DeviceState& devices, engine::ProgressStore* store);

    void poll(engine::Input& input) override;
    void cancel_presses();
    void on_scene_unloading() override { cancel_presses(); }
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return -10; }  // under ads and dialogs

    Steering steering() const { return steering_; }
    void set_steering(Steering s);
    // Whether the player plays by touch (what a finger, a key or F3 sets).
    void show_on_screen(bool on) { touch_mode_ = on; }
    bool touch_mode() const { return touch_mode_; }
    bool on_screen_shown() const { return shown_; }
    // The android platform: the controls are the phone's, keys never hide them.
    void set_touch_platform(bool on) {
        touch_platform_ = on;
        touch_mode_ = touch_mode_ || on;
    }
    // The level's HUD hides its driving controls (the pause menu). A new
    // scene starts without that say.
    void set_hud_hidden(bool hidden) { hud_hidden_ = hidden; }
    void on_scene_loaded(const engine::SceneEntry& /*scene*/) override { hud_hidden_ = false; }
    // Something above the game takes the player's input (a dialog, a
    // full-screen ad, the inspector).
    void set_covered(bool covered) { covered_ = covered; }

    // Where a control of the layout above sits in a window of that size,
    // in window pixels.
    static engine::Rect place(const engine::Rect& design, int window_width, int window_height);
    engine::Rect on_screen(const engine::Rect& design) const {
        return place(design, devices_.window_width, devices_.window_height);
    }

    float vertical() const { return vertical_; }
    float horizontal() const { return horizontal_; }

  private:
    struct Pointer {
        bool down;
        glm::vec2 at;  // window pixels
    };
    void gather_pointers();
    bool pointer_in(const engine::Rect& r) const;
    bool should_show() const;
    void follow_last_device();

    const engine::DeviceState& devices_;
    engine::ProgressStore* store_;
    Steering steering_ = Steering::pad;
    bool touch_mode_ = false;
    bool touch_platform_ = false;
    bool hud_hidden_ = false;
    bool covered_ = false;
    bool shown_ = false;
    // Last frame's devices, to tell a new press from one still held.
    std::array<bool, engine::key::count> keys_before_{};
    bool pad_before_ = false;
    int touches_before_ = 0;
    bool touch_mouse_before_ = false;
    float key_vertical_ = 0.0f;
    float key_horizontal_ = 0.0f;
    float button_steer_ = 0.0f;
    float vertical_ = 0.0f;
    float horizontal_ = 0.0f;
    float pad_knob_ = 0.0f;  // -1..1 across the steering pad, for drawing
    bool gas_ = false;
    bool brake_ = false;
    bool hand_ = false;
    bool left_ = false;
    bool right_ = false;
    std::array<Pointer, engine::DeviceState::k_max_touches + 1> pointers_{};
    int pointer_count_ = 0;
    int touch_pointer_count_ = 0;  // the first pointers_ that are fingers
    std::array<std::int64_t, engine::DeviceState::k_max_touches> stale_{};  // cancelled fingers
    int stale_count_ = 0;
    bool mouse_stale_ = false;
    // The last bad stored binding logged, per action, pad and keyboard.
    std::array<int, PadBindings::k_count> pad_told_{};
    std::array<int, KeyBindings::k_bindings.size()> key_told_{};
};

}  // namespace touch_controls
