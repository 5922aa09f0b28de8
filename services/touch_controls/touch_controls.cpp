/*
 * Merges keyboard, controller and on-screen touch controls into the axes and keys the game reads,
 * and draws the touch controls. poll() reads the devices through the current bindings, lets
 * follow_last_device() and should_show() decide whether the controls are up, gathers the pointers
 * and writes the combined result to the input. draw_overlay() works from what the latest poll()
 * left in shown_, the button flags and pad_knob_. cancel_presses() marks the pointers that are
 * down at that moment, and gather_pointers() ignores them until they are lifted.
 */
#include "services/touch_controls/touch_controls.h"

#include "services/touch_controls/key_bindings.h"
#include "services/touch_controls/pad_bindings.h"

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
#include "engine/ui/ui_anchor.h"

namespace touch_controls {

namespace {

// Rescales what lies beyond the zone so the output starts at 0 at its edge instead of jumping, and
// still reaches 1 at full tilt. With a zone of 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
// The zone must be below 1.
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
    // Both keys held cancel to a target of 0, the same as neither held.
    const float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    // The product is negative only when the axis is still on the other side: at -0.6 with the
    // positive key down, easing restarts from 0 rather than first working back through -0.6.
    if (target != 0.0f && current * target < 0.0f) {
        current = 0.0f;
    }
    // Letting go returns to the centre at the gravity rate, while a held key builds up at the
    // sensitivity rate, so the two can be tuned apart.
    const float rate =
        target == 0.0f ? TouchControls::k_key_gravity : TouchControls::k_key_sensitivity;
    return engine::math::move_towards(current, target, rate * dt);
}

}  // namespace

TouchControls::TouchControls(const engine::DeviceState& devices, engine::ProgressStore* store)
    : devices_(devices), store_(store) {
    // Only the stored number for buttons changes anything here; any other value, or no store,
    // leaves steering_ as initialised.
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

namespace {

// The sticks must leave their dead zone and the triggers pass 0.05, so a pad lying idle with
// slight drift does not count as being used.
bool pad_in_use(const engine::GamepadState& pad) {
    if (!pad.connected) {
        return false;
    }
    const float zone = TouchControls::k_stick_dead_zone;
    return pad.south || pad.east || pad.west || pad.north || pad.start || pad.back || pad.dpad_up ||
           pad.dpad_down || pad.dpad_left || pad.dpad_right || pad.left_shoulder ||
           pad.right_shoulder || pad.left_stick || pad.right_stick || std::abs(pad.left_x) > zone ||
           std::abs(pad.left_y) > zone || std::abs(pad.right_x) > zone ||
           std::abs(pad.right_y) > zone || pad.left_trigger > 0.05f || pad.right_trigger > 0.05f;
}

}  // namespace

// Switches touch_mode_ on fresh presses only, comparing each device with its state at the previous
// call. Something merely held does not keep claiming the mode, so a finger can take over while a
// key is still down. The previous states are updated on each call, whichever device wins.
void TouchControls::follow_last_device() {
    const engine::DeviceState& d = devices_;
    namespace key = engine::key;
    // The window's own function keys (F3 among them) say nothing of how the
    // player drives, and pointer buttons are the mouse's.
    bool key_pressed = false;
    for (int code = 0; code < key::count; ++code) {
        const bool own_key =
            (code >= key::f1 && code <= key::f12) || (code >= key::mouse0 && code <= key::mouse2);
        const bool down = d.game_key(code) && !own_key;
        // The loop must not stop at the first new key, since the remaining entries of keys_before_
        // still need updating.
        key_pressed = key_pressed || (down && !keys_before_[static_cast<std::size_t>(code)]);
        keys_before_[static_cast<std::size_t>(code)] = down;
    }
    const bool pad = pad_in_use(d.pad);
    const bool pad_pressed = pad && !pad_before_;
    pad_before_ = pad;
    const int touches = std::min(d.touch_count, engine::DeviceState::k_max_touches);
    // A finger may also arrive as a mouse press flagged mouse_from_touch, and that counts as
    // touch. A press of a real mouse changes the mode in neither direction.
    const bool touch_mouse = d.mouse_from_touch && d.key(key::mouse0);
    const bool touched = touches > touches_before_ || (touch_mouse && !touch_mouse_before_);
    touches_before_ = touches;
    touch_mouse_before_ = touch_mouse;
    // Touch wins when a finger and a key arrive in the same frame. With touch_platform_ set, keys
    // and pads never switch touch mode off.
    if (touched) {
        touch_mode_ = true;
    } else if ((key_pressed || pad_pressed) && !touch_platform_) {
        touch_mode_ = false;
    }
}

bool TouchControls::should_show() const {
    const int mode = store_ ? store_->get_int(k_shown_key) : 0;
    if (mode == static_cast<int>(Shown::never) || hud_hidden_ || covered_) {
        return false;
    }
    // The always setting overrides only the touch-mode test; a hidden HUD, a cover or the lack of
    // an active player avatar still keeps the controls away.
    if (mode != static_cast<int>(Shown::always) && !touch_mode_) {
        return false;
    }
    const engine::World* w = engine::services().world;
    return w && engine::PlayerAvatar::find_active(*w);
}

// Scales a canvas rectangle uniformly and keeps its distance to the nearer side edge and to the
// bottom. In a window as high as the canvas but twice as wide, the scale is 1: a control in the
// left half stays at its x, and one in the right half moves right by a whole canvas width.
engine::Rect TouchControls::place(const engine::Rect& design, int window_width, int window_height) {
    const float w = static_cast<float>(window_width);
    const float h = static_cast<float>(window_height);
    const float scale = std::min(w / engine::k_canvas_width, h / engine::k_canvas_height);
    const bool right_side = design.center_x() > engine::k_canvas_width * 0.5f;
    const float x = right_side ? w - (engine::k_canvas_width - design.x) * scale : design.x * scale;
    const float y = h - (engine::k_canvas_height - design.y) * scale;
    return engine::Rect{x, y, design.width * scale, design.height * scale};
}

// Rebuilds the stale list from the fingers down right now, so a press begun before this call
// cannot work a control afterwards. A finger has to lift and press again to count.
void TouchControls::cancel_presses() {
    stale_count_ = 0;
    const int n = std::min(devices_.touch_count, engine::DeviceState::k_max_touches);
    for (int i = 0; i < n; ++i) {
        stale_[static_cast<std::size_t>(stale_count_++)] =
            devices_.touches[static_cast<std::size_t>(i)].id;
    }
    mouse_stale_ = devices_.key(engine::key::mouse0);
}

void TouchControls::gather_pointers() {
    pointer_count_ = 0;
    const auto stale_begin = stale_.begin();
    const auto stale_end = stale_.begin() + stale_count_;
    int still_stale = 0;
    const int n = std::min(devices_.touch_count, engine::DeviceState::k_max_touches);
    for (int i = 0; i < n; ++i) {
        const engine::TouchPoint& t = devices_.touches[static_cast<std::size_t>(i)];
        // Compacts the list in place. With stale ids 7 and 9 and only 9 still down, 9 is swapped
        // to the front and the count becomes 1, which drops 7, so a later touch reusing that id is
        // accepted.
        if (std::find(stale_begin, stale_end, t.id) != stale_end) {
            // Kept at the front: only fingers still down stay cancelled.
            std::swap(stale_[static_cast<std::size_t>(still_stale)],
                      *std::find(stale_begin, stale_end, t.id));
            ++still_stale;
            continue;
        }
        pointers_[static_cast<std::size_t>(pointer_count_++)] = Pointer{true, t.position};
    }
    stale_count_ = still_stale;
    // Taken before the mouse is appended, so the open-ground drag test in poll() looks at fingers
    // alone.
    touch_pointer_count_ = pointer_count_;
    // Releasing the button ends the cancellation, so the next click counts again.
    if (!devices_.key(engine::key::mouse0)) {
        mouse_stale_ = false;
    }
    // The mouse is one more finger, unless it is a finger already.
    if (!devices_.mouse_from_touch && devices_.key(engine::key::mouse0) && !mouse_stale_) {
        pointers_[static_cast<std::size_t>(pointer_count_++)] =
            Pointer{true, devices_.mouse_position};
    }
}

bool TouchControls::pointer_in(const engine::Rect& design) const {
    // Hits are tested against the placed rectangle, because pointer positions are in window
    // coordinates and the layout is in canvas ones.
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
    // Uses unscaled time, so easing does not depend on the game's time scale. The cap of 0.1 s
    // keeps one long frame from moving an eased axis by more than a tenth of a second's worth.
    const float dt =
        std::clamp(t ? static_cast<float>(t->unscaled_delta) : 1.0f / 60.0f, 0.0f, 0.1f);
    const engine::DeviceState& d = devices_;
    namespace key = engine::key;

    // The player's bindings, read each frame so a rebind acts at once.
    using A = KeyBindings::Action;
    // Each action has its own slot in key_told_, so a bad value in one entry does not bring back
    // the log line of another.
    const auto bound = [&](A action) {
        return d.game_key(
            KeyBindings::key(store_, action, &key_told_[static_cast<std::size_t>(action)]));
    };
    key_vertical_ = ease_keys(key_vertical_, bound(A::accelerate) || d.game_key(key::w),
                              bound(A::reverse) || d.game_key(key::s), dt);
    key_horizontal_ = ease_keys(key_horizontal_, bound(A::right) || d.game_key(key::d),
                                bound(A::left) || d.game_key(key::a), dt);

    // The controller's bindings, read each frame too.
    using P = PadBindings::Action;
    const auto pad_button = [&](P action) {
        return PadBindings::button(store_, action, &pad_told_[static_cast<std::size_t>(action)]);
    };
    const auto pad_value = [&](P action) { return PadBindings::value(d.pad, pad_button(action)); };
    // One threshold serves both kinds of binding: a trigger has to be pulled past k_trigger_press,
    // while a plain button reads as 0 or 1.
    const auto pad_pressed = [&](P action) {
        return pad_value(action) > engine::GamepadState::k_trigger_press;
    };
    float pad_v = 0.0f;
    float pad_h = 0.0f;
    if (d.pad.connected) {
        pad_h = dead_zone(d.pad.left_x, k_stick_dead_zone);
        const float pedals = pad_value(P::accelerate) - pad_value(P::reverse);
        // The pedals work against each other: pulls of 0.8 and 0.3 give 0.5. When the difference
        // is 0.05 or less, the left stick's vertical axis drives instead.
        pad_v = std::abs(pedals) > 0.05f ? pedals : dead_zone(d.pad.left_y, k_stick_dead_zone);
    }

    // The order matters: follow_last_device() sets the touch mode that should_show() reads, and
    // the pointers must be gathered before pointer_in() is asked. Gathering also runs while the
    // controls are hidden, so lifted fingers still leave the stale list.
    follow_last_device();
    shown_ = should_show();
    gas_ = brake_ = hand_ = left_ = right_ = false;
    float touch_v = 0.0f;
    float touch_h = 0.0f;
    bool free_drag = false;
    gather_pointers();
    if (shown_) {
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
                    // Full steering is reached at 80 percent of the half width, so the finger need
                    // not touch the edge. On a pad 400 wide, 80 to the right of the centre gives
                    // 80 / 160 = 0.5. With several pointers on the pad, the last in the list
                    // decides.
                    pad_knob_ = std::clamp((p.at.x - pad.center_x()) / (half * 0.8f), -1.0f, 1.0f);
                }
            }
            touch_h = pad_knob_;
            // Cleared so that a later switch to button steering starts from the centre.
            button_steer_ = 0.0f;
        } else {
            left_ = pointer_in(k_left_button);
            right_ = pointer_in(k_right_button);
            button_steer_ = ease_keys(button_steer_, right_, left_, dt);
            touch_h = button_steer_;
        }
        // A finger on open ground drags the view, as the right mouse button does.
        for (int i = 0; i < touch_pointer_count_; ++i) {
            const Pointer& p = pointers_[static_cast<std::size_t>(i)];
            const engine::Rect* controls[] = {&k_steer_pad, &k_brake, &k_handbrake, &k_accelerator};
            bool on_control = false;
            for (const engine::Rect* r : controls) {
                on_control = on_control || on_screen(*r).contains(p.at.x, p.at.y);
            }
            // One finger off the controls is enough, so the player can hold the gas with one and
            // look around with another.
            free_drag = free_drag || !on_control;
        }
    } else {
        // Hidden controls let go of the steering, so they do not come back partly turned.
        button_steer_ = 0.0f;
        pad_knob_ = 0.0f;
    }

    // The sources add up before the clamp: a key at 1 and a stick at 1 still give 1, while
    // opposite full inputs cancel to 0.
    vertical_ = std::clamp(key_vertical_ + pad_v + touch_v, -1.0f, 1.0f);
    horizontal_ = std::clamp(key_horizontal_ + pad_h + touch_h, -1.0f, 1.0f);
    input.set_axis("Vertical", vertical_);
    input.set_axis("Horizontal", horizontal_);
    // The keyboard's share alone, without controller or touch, for a reader that needs to tell
    // them apart.
    input.set_axis(k_key_steering_axis, key_horizontal_);
    // The game reads the handbrake as space and the retry as Backspace, whatever
    // keys the player bound to them.
    input.set_key(key::space, bound(A::handbrake) || pad_pressed(P::handbrake) || hand_);
    // The controller's Recover (Y unless rebound) is the keyboard's R: put
    // the vehicle back on the course.
    input.set_key(key::r, d.game_key(key::r) || pad_pressed(P::recover));
    // The controller's B and back buttons are the phone's back key.
    input.set_key(key::escape,
                  d.game_key(key::escape) || (d.pad.connected && (d.pad.east || d.pad.back)));
    // The controller's Retry (X unless rebound) is the quick-retry key Backspace.
    input.set_key(key::backspace, bound(A::retry) || pad_pressed(P::retry));

    const bool pointer_is_touch = d.mouse_from_touch;
    // A finger on a control also moves the touch-driven mouse, so its movement is dropped unless
    // some finger is dragging the view.
    glm::vec2 move = pointer_is_touch && !free_drag ? glm::vec2(0.0f) : d.mouse_delta;
    // Multiplying by dt makes the turn independent of frame rate: full tilt adds 600 units a
    // second, or 10 in a frame of 1/60 s. The vertical part is negated here and again for "Mouse
    // Y", so it arrives with the stick's own sign.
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
    // Drawn in the layout's own canvas rectangles, held on to the corners
    // the way place() puts them, so what is drawn is where a finger presses.
    const engine::Color idle(0.08f, 0.09f, 0.10f, 0.45f);
    const engine::Color lit(0.95f, 0.75f, 0.20f, 0.70f);
    const engine::Color label(1.0f, 1.0f, 1.0f, 0.9f);
    auto control = [&](const engine::Rect& r, bool on, const char* text) {
        p.fill(r, on ? lit : idle);
        p.text(r, text, 34.0f, label);
    };
    // The anchor applies to what is drawn after it, so the steering controls must come before the
    // switch to the bottom right.
    p.set_anchor(engine::UiAnchor::bottom_left());
    p.text(k_caption, steering_ == Steering::pad ? "STEERING PAD" : "STEERING BUTTONS", 32.0f,
           label, engine::TextAlign::left);
    if (steering_ == Steering::pad) {
        const engine::Rect& pad = k_steer_pad;
        p.fill(pad, idle);
        const float half = pad.width * 0.5f;
        const float knob_w = 120.0f;
        // The inverse of the mapping in poll(), with the same 0.8, so the knob sits under the
        // finger until it reaches its limit. Change both together.
        const float cx = pad.center_x() + pad_knob_ * half * 0.8f;
        p.fill(engine::Rect{cx - knob_w * 0.5f, pad.y + 20.0f, knob_w, pad.height - 40.0f},
               pad_knob_ != 0.0f ? lit : engine::Color(0.8f, 0.8f, 0.8f, 0.55f));
        p.text(engine::Rect{pad.x, pad.y, 140.0f, pad.height}, "<", 64.0f, label);
        p.text(engine::Rect{pad.x + pad.width - 140.0f, pad.y, 140.0f, pad.height}, ">", 64.0f,
               label);
    } else {
        control(k_left_button, left_, "<");
        control(k_right_button, right_, ">");
    }
    p.set_anchor(engine::UiAnchor::bottom_right());
    control(k_brake, brake_, "BRAKE");
    control(k_handbrake, hand_, "HAND");
    control(k_accelerator, gas_, "GAS");
}

}  // namespace touch_controls
