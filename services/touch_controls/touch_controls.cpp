#include "services/touch_controls/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/platform/canvas_transform.h"
#include "engine/store/progress_store.h"
#include "engine/time/time.h"

namespace touch_controls {

namespace {

float dead_zone(float v, float zone) {
    const float a = std::abs(v);
    if (a <= zone) {
        return 0.0f;
    }
    return std::copysign((a - zone) / (1.0f - zone), v);
}

// A digital pair of keys as an axis that eases toward its target, and snaps
// through zero when the player reverses, as drivers expect of arrow keys.
float ease_keys(float current, bool positive, bool negative, float dt) {
    const float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    if (target != 0.0f && current * target < 0.0f) {
        current = 0.0f;
    }
    const float rate =
        target == 0.0f ? TouchControls::k_key_gravity : TouchControls::k_key_sensitivity;
    return engine::math::move_towards(current, target, rate * dt);
}

}  // namespace

TouchControls::TouchControls(const engine::DeviceState& devices, engine::ProgressStore* store)
    : devices_(devices), store_(store) {
    if (store_ && store_->get_int(k_steering_key) == static_cast<int>(Steering::buttons)) {
        steering_ = Steering::buttons;
    }
}

void TouchControls::set_steering(Steering s) {
    steering_ = s;
    if (store_) {
        store_->set_int(k_steering_key, static_cast<int>(s));
    }
}

bool TouchControls::should_show() const {
    if (!forced_ && !touch_platform_ && !devices_.touch_seen) {
        return false;
    }
    const engine::World* w = engine::services().world;
    return w && engine::PlayerAvatar::find_active(*w);
}

engine::Rect TouchControls::place(const engine::Rect& design, int window_width, int window_height) {
    const float w = static_cast<float>(window_width);
    const float h = static_cast<float>(window_height);
    const float scale = std::min(w / engine::k_canvas_width, h / engine::k_canvas_height);
    const bool right_side = design.center_x() > engine::k_canvas_width * 0.5f;
    const float x = right_side ? w - (engine::k_canvas_width - design.x) * scale : design.x * scale;
    const float y = h - (engine::k_canvas_height - design.y) * scale;
    return engine::Rect{x, y, design.width * scale, design.height * scale};
}

void TouchControls::gather_pointers() {
    pointer_count_ = 0;
    for (int i = 0; i < devices_.touch_count; ++i) {
        pointers_[static_cast<std::size_t>(pointer_count_++)] =
            Pointer{true, devices_.touches[static_cast<std::size_t>(i)].position};
    }
    // The mouse is one more finger, unless it is a finger already.
    if (!devices_.mouse_from_touch && devices_.key(engine::key::mouse0)) {
        pointers_[static_cast<std::size_t>(pointer_count_++)] =
            Pointer{true, devices_.mouse_position};
    }
}

bool TouchControls::pointer_in(const engine::Rect& design) const {
    const engine::Rect r = on_screen(design);
    for (int i = 0; i < pointer_count_; ++i) {
        const Pointer& p = pointers_[static_cast<std::size_t>(i)];
        if (p.down && r.contains(p.at.x, p.at.y)) {
            return true;
        }
    }
    return false;
}

void TouchControls::poll(engine::Input& input) {
    const engine::Time* t = engine::services().time;
    const float dt =
        std::clamp(t ? static_cast<float>(t->unscaled_delta) : 1.0f / 60.0f, 0.0f, 0.1f);
    const engine::DeviceState& d = devices_;
    namespace key = engine::key;

    key_vertical_ = ease_keys(key_vertical_, d.game_key(key::up_arrow) || d.game_key(key::w),
                              d.game_key(key::down_arrow) || d.game_key(key::s), dt);
    key_horizontal_ = ease_keys(key_horizontal_, d.game_key(key::right_arrow) || d.game_key(key::d),
                                d.game_key(key::left_arrow) || d.game_key(key::a), dt);

    float pad_v = 0.0f;
    float pad_h = 0.0f;
    if (d.pad.connected) {
        pad_h = dead_zone(d.pad.left_x, k_stick_dead_zone);
        const float triggers = d.pad.right_trigger - d.pad.left_trigger;
        pad_v = std::abs(triggers) > 0.05f ? triggers : dead_zone(d.pad.left_y, k_stick_dead_zone);
    }

    shown_ = should_show();
    gas_ = brake_ = hand_ = left_ = right_ = false;
    float touch_v = 0.0f;
    float touch_h = 0.0f;
    bool free_drag = false;
    gather_pointers();
    if (shown_) {
        const bool switch_down = pointer_in(k_switch);
        if (switch_down && !switch_was_down_) {
            set_steering(steering_ == Steering::pad ? Steering::buttons : Steering::pad);
        }
        switch_was_down_ = switch_down;
        gas_ = pointer_in(k_accelerator);
        brake_ = pointer_in(k_brake);
        hand_ = pointer_in(k_handbrake);
        touch_v = (gas_ ? 1.0f : 0.0f) - (brake_ ? 1.0f : 0.0f);
        if (steering_ == Steering::pad) {
            pad_knob_ = 0.0f;
            const engine::Rect pad = on_screen(k_steer_pad);
            for (int i = 0; i < pointer_count_; ++i) {
                const Pointer& p = pointers_[static_cast<std::size_t>(i)];
                if (pad.contains(p.at.x, p.at.y)) {
                    const float half = pad.width * 0.5f;
                    pad_knob_ = std::clamp((p.at.x - pad.center_x()) / (half * 0.8f), -1.0f, 1.0f);
                }
            }
            touch_h = pad_knob_;
            button_steer_ = 0.0f;
        } else {
            left_ = pointer_in(k_left_button);
            right_ = pointer_in(k_right_button);
            button_steer_ = ease_keys(button_steer_, right_, left_, dt);
            touch_h = button_steer_;
        }
        // A finger on open ground drags the view, as the right mouse button does.
        for (int i = 0; i < d.touch_count; ++i) {
            const Pointer& p = pointers_[static_cast<std::size_t>(i)];
            const engine::Rect* controls[] = {&k_switch, &k_steer_pad, &k_brake, &k_handbrake,
                                              &k_accelerator};
            bool on_control = false;
            for (const engine::Rect* r : controls) {
                on_control = on_control || on_screen(*r).contains(p.at.x, p.at.y);
            }
            free_drag = free_drag || !on_control;
        }
    } else {
        switch_was_down_ = false;
        button_steer_ = 0.0f;
        pad_knob_ = 0.0f;
    }

    vertical_ = std::clamp(key_vertical_ + pad_v + touch_v, -1.0f, 1.0f);
    horizontal_ = std::clamp(key_horizontal_ + pad_h + touch_h, -1.0f, 1.0f);
    input.set_axis("Vertical", vertical_);
    input.set_axis("Horizontal", horizontal_);
    input.set_key(key::space, d.game_key(key::space) || (d.pad.connected && d.pad.south) || hand_);
    // The controller's B and back buttons are the phone's back key.
    input.set_key(key::escape,
                  d.game_key(key::escape) || (d.pad.connected && (d.pad.east || d.pad.back)));

    const bool pointer_is_touch = d.mouse_from_touch;
    glm::vec2 move = pointer_is_touch && !free_drag ? glm::vec2(0.0f) : d.mouse_delta;
    if (d.pad.connected) {
        // The right stick looks around like a slow mouse.
        move += glm::vec2(dead_zone(d.pad.right_x, k_stick_dead_zone),
                          -dead_zone(d.pad.right_y, k_stick_dead_zone)) *
                (600.0f * dt);
    }
    input.set_motion_axis("Mouse X", move.x * k_pointer_scale);
    input.set_motion_axis("Mouse Y", -move.y * k_pointer_scale);
    input.set_motion_axis("Mouse ScrollWheel", d.wheel * k_wheel_scale);
    if (free_drag) {
        input.set_key(key::mouse1, true);
    }
}

void TouchControls::draw_overlay(engine::OverlayPainter& p) {
    if (!shown_) {
        return;
    }
    // The painter draws on the canvas; each control is placed in the window
    // first and taken back to the canvas, wherever that lands.
    const auto canvas = engine::CanvasTransform::fit(devices_.window_width, devices_.window_height);
    const auto to_canvas = [&](const engine::Rect& design) {
        const engine::Rect w = on_screen(design);
        const glm::vec2 a = canvas.to_canvas({w.x, w.y});
        return engine::Rect{a.x, a.y, w.width / canvas.scale, w.height / canvas.scale};
    };
    const engine::Color idle(0.08f, 0.09f, 0.10f, 0.45f);
    const engine::Color lit(0.95f, 0.75f, 0.20f, 0.70f);
    const engine::Color label(1.0f, 1.0f, 1.0f, 0.9f);
    const float text_scale = on_screen(k_brake).width / k_brake.width / canvas.scale;
    auto control = [&](const engine::Rect& design, bool on, const char* text) {
        const engine::Rect r = to_canvas(design);
        p.fill(r, on ? lit : idle);
        p.text(r, text, 34.0f * text_scale, label);
    };
    control(k_switch, false, steering_ == Steering::pad ? "Steering: pad" : "Steering: buttons");
    if (steering_ == Steering::pad) {
        const engine::Rect pad = to_canvas(k_steer_pad);
        const float k = text_scale;
        p.fill(pad, idle);
        const float half = pad.width * 0.5f;
        const float knob_w = 120.0f * k;
        const float cx = pad.center_x() + pad_knob_ * half * 0.8f;
        p.fill(engine::Rect{cx - knob_w * 0.5f, pad.y + 20.0f * k, knob_w, pad.height - 40.0f * k},
               pad_knob_ != 0.0f ? lit : engine::Color(0.8f, 0.8f, 0.8f, 0.55f));
        p.text(engine::Rect{pad.x, pad.y, 140.0f * k, pad.height}, "<", 64.0f * k, label);
        p.text(engine::Rect{pad.x + pad.width - 140.0f * k, pad.y, 140.0f * k, pad.height}, ">",
               64.0f * k, label);
    } else {
        control(k_left_button, left_, "<");
        control(k_right_button, right_, ">");
    }
    control(k_brake, brake_, "BRAKE");
    control(k_handbrake, hand_, "HAND");
    control(k_accelerator, gas_, "GAS");
}

}  // namespace touch_controls
