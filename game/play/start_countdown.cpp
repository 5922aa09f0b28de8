/*
 * Runs the count in update and enforces the hold in late_update, with started_ as the switch
 * between them. start bounds the duration and shows the first digit; update lowers left, and at 0
 * sets started_, which ends the hold. show changes the text and plays a sound only when the
 * caption changes.
 */
#include "game/play/start_countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/vehicle/offroad_car_controller.h"

namespace game {

namespace {
// Far more than any vehicle's motor can turn: the brake only ever stops the
// wheel (it is limited to the impulse that does), so its size is no jolt.
constexpr float k_hold_brake = 1.0e5f;
}  // namespace

const char* StartCountdown::caption(float seconds_left) {
    // Negated so that NaN also ends up as "GO!" and never reaches the cast below.
    if (!(seconds_left > 0.0f)) {
        return "GO!";
    }
    // 2.4 s before GO shows "3", 0.2 s shows "1".
    static constexpr const char* k_digits[] = {"1", "2", "3"};
    // Capped before the cast, so a huge value cannot overflow the int.
    const int whole = static_cast<int>(std::ceil(std::min(seconds_left, 3.0f)));
    return k_digits[std::clamp(whole, 1, 3) - 1];
}

void StartCountdown::start() {
    // A duration of 10 becomes 3 and -1 becomes 0; NaN or infinity becomes the full 3.
    duration = std::isfinite(duration) ? std::clamp(duration, 0.0f, k_longest) : k_longest;
    left = duration;
    if (left <= 0.0f) {
        started_ = true;
        // Already at its end value, so update leaves the hidden text alone and "GO!" is neither
        // shown nor sounded.
        since_go_ = k_go_shown;
        if (engine::Text* text = countText.get()) {
            text->game_object().set_active(false);
        }
        return;
    }
    show(left);
}

void StartCountdown::show(float seconds_left) {
    const char* now = caption(seconds_left);
    // Compares pointers, not characters: the digits come from one static table, so an unchanged
    // digit is the same pointer.
    if (now == shown_) {
        return;
    }
    shown_ = now;
    if (engine::Text* text = countText.get()) {
        text->text = now;
        text->game_object().set_active(true);
    }
    if (auto* voice = game_object().get_component<engine::AudioSource>()) {
        voice->play_one_shot(started_ ? goClip : countClip);
    }
}

void StartCountdown::update() {
    const float dt = engine::time().delta_time();
    if (!started_) {
        left = std::max(0.0f, left - dt);
        // Set before show, which picks goClip or countClip by it.
        started_ = left <= 0.0f;
        show(left);
        return;
    }
    if (since_go_ < k_go_shown) {
        since_go_ += dt;
        if (since_go_ >= k_go_shown) {
            if (engine::Text* text = countText.get()) {
                text->game_object().set_active(false);
            }
        }
    }
}

void StartCountdown::late_update() {
    if (!started_) {
        hold_vehicle();
    }
}

void StartCountdown::hold_vehicle() const {
    engine::Transform* t = vehicle.get();
    // Looked up anew each frame, so a vehicle set or swapped during the count is held too.
    const auto* car =
        t ? t->game_object().get_component_in_children<OffroadCarController>() : nullptr;
    if (!car) {
        return;
    }
    for (const Offroad_Wheel& wheel : car->Wheels) {
        if (engine::WheelCollider* collider = wheel.wheelCollider.get()) {
            // Nothing here undoes the hold: at GO these writes stop, and the drive controller's
            // torques stand again.
            collider->motor_torque = 0.0f;
            collider->brake_torque = k_hold_brake;
        }
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<StartCountdown>& r) {
    r.field("duration", &StartCountdown::duration);
    r.field("vehicle", &StartCountdown::vehicle);
    r.field("countText", &StartCountdown::countText);
    r.field("left", &StartCountdown::left);
}

}  // namespace game
