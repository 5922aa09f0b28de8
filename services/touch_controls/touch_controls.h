#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/platform/device_state.h"
#include "engine/ui/overlay.h"
#include "engine/ui/rect.h"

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
// fed by the keyboard (arrows and WASD, space), the mouse, a game
// controller (left stick steers, triggers drive, A is the handbrake) and
// on-screen controls in the usual phone layout: steering at the left
// (a steering pad, or left and right buttons; the switch above them picks
// one and is remembered), accelerator and brake at the right.
//
// The on-screen controls show while an active PlayerAvatar is in play
// on a touch screen (the android platform, or once a finger was seen), or
// after show_on_screen(true).
class TouchControls final : public engine::InputSource, public engine::OverlayLayer {
  public:
    enum class Steering { pad = 0, buttons = 1 };

    // Its own store key: which steering set the player chose.
    static constexpr const char* k_steering_key = "TouchControls.SteeringMode";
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
    static constexpr engine::Rect k_switch{60, 640, 300, 90};
    static constexpr engine::Rect k_steer_pad{60, 760, 560, 260};
    static constexpr engine::Rect k_left_button{60, 780, 240, 240};
    static constexpr engine::Rect k_right_button{380, 780, 240, 240};
    static constexpr engine::Rect k_brake{1460, 790, 190, 230};
    static constexpr engine::Rect k_handbrake{1460, 660, 190, 110};
    static constexpr engine::Rect k_accelerator{1690, 690, 190, 330};

    TouchControls(const engine::DeviceState& devices, engine::ProgressStore* store);

    void poll(engine::Input& input) override;
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return -10; }  // under ads and dialogs

    Steering steering() const { return steering_; }
    void set_steering(Steering s);
    void show_on_screen(bool on) { forced_ = on; }
    bool on_screen_shown() const { return shown_; }
    // Whether the controls count as a touch screen's (the android platform).
    void set_touch_platform(bool on) { touch_platform_ = on; }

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

    const engine::DeviceState& devices_;
    engine::ProgressStore* store_;
    Steering steering_ = Steering::pad;
    bool forced_ = false;
    bool touch_platform_ = false;
    bool shown_ = false;
    bool switch_was_down_ = false;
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
};

}  // namespace touch_controls
