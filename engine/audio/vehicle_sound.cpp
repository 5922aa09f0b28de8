/*
 * Turns a vehicle's wheel and body motion into sound. Enabling starts three silent loops, each
 * update sets their volume and pitch, and disabling stops them, while collisions play separate
 * one-shots. The cached wheels and body feed the update, and the loop ids tie it to the audio
 * backend.
 */
#include "engine/audio/vehicle_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Appends without clearing, and takes in inactive wheels too; update() skips those for as long as
// they are off.
void collect_wheels(const GameObject& o, std::vector<Ref<WheelCollider>>& out) {
    for (const auto& c : o.components()) {
        if (auto* w = dynamic_cast<WheelCollider*>(c.get())) {
            out.emplace_back(w);
        }
    }
    for (const GameObject* child : o.children()) {
        collect_wheels(*child, out);
    }
}

constexpr float k_two_pi = 6.2831853f;

}  // namespace

// Starts from an empty list, so the second call from start() doesn't count a wheel twice.
void VehicleSound::find_wheels() {
    wheels_.clear();
    collect_wheels(game_object(), wheels_);
    body_ = game_object().get_component<Rigidbody>();
}

void VehicleSound::on_enable() {
    find_wheels();
    engine_clip_ = synth_clip("EngineLoop");
    skid_clip_ = synth_clip("TyreSkid");
    gravel_clip_ = synth_clip("GravelRoll");
    impact_clip_ = synth_clip("Impact");
    engine_rpm_ = idle_rpm;
    if (AudioBackend* audio = services().audio) {
        engine_loop_ = audio->start_loop(engine_clip_, 0.0f, engine_pitch());
        skid_loop_ = audio->start_loop(skid_clip_, 0.0f, 1.0f);
        gravel_loop_ = audio->start_loop(gravel_clip_, 0.0f, 1.0f);
    }
}

void VehicleSound::start() {
    // The wheels are built after this component, in the same template.
    find_wheels();
}

// An id of -1 means no loop. Resetting each id keeps a later call from stopping the same loop
// again.
void VehicleSound::stop_loops() {
    if (AudioBackend* audio = services().audio) {
        for (int* id : {&engine_loop_, &skid_loop_, &gravel_loop_}) {
            if (*id >= 0) {
                audio->stop_loop(*id);
            }
            *id = -1;
        }
    }
}

void VehicleSound::on_disable() {
    stop_loops();
}

void VehicleSound::update() {
    const Time* t = services().time;
    const float dt = t ? static_cast<float>(t->delta) : 0.0f;
    // With no clock the vehicle counts as paused, and dt is 0, so the engine rpm holds still.
    const bool paused = !t || t->time_scale <= 0.0;

    float wheel_rpm = 0.0f;
    float torque = 0.0f;
    int grounded = 0;
    float spin = 0.0f;  // the fastest a grounded wheel's rim slips over the ground, m/s
    const Rigidbody* body = body_.get();
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    const float forward_speed = glm::dot(velocity, forward);
    int n = 0;
    for (const auto& ref : wheels_) {
        const WheelCollider* w = ref.get();
        if (!w || !w->is_active_and_enabled()) {
            continue;
        }
        ++n;
        wheel_rpm += std::abs(w->rpm());
        torque = std::max(torque, std::abs(w->motor_torque));
        if (w->is_grounded()) {
            ++grounded;
            // Revolutions per second times circumference: 300 rpm on a 0.3 m wheel is about 9.4
            // m/s. The sign is kept so that reversing without slip cancels against forward_speed;
            // a locked wheel slips by the full road speed.
            const float rim = w->rpm() / 60.0f * k_two_pi * w->radius;
            spin = std::max(spin, std::abs(rim - forward_speed));
        }
    }
    wheel_rpm = n > 0 ? wheel_rpm / static_cast<float>(n) : 0.0f;
    // Full throttle is the most torque this vehicle's controller has asked
    // for: the sound needs no tuning per vehicle.
    max_torque_seen_ = std::max(max_torque_seen_, torque);
    // The divisor starts at 1 and only grows, so it is never zero. After a peak of 200, a torque
    // of 50 reads as 0.25.
    throttle_ = std::clamp(torque / max_torque_seen_, 0.0f, 1.0f);

    // With the defaults, wheels at 450 rpm add 2150 to the idle 900, giving 3050; full throttle
    // lifts the target to 4450.
    const float from_wheels =
        (max_rpm - idle_rpm) * std::clamp(wheel_rpm / std::max(1.0f, wheel_rpm_at_max), 0.0f, 1.0f);
    const float target = std::min(max_rpm, idle_rpm + from_wheels + throttle_ * throttle_rpm);
    // Capped at 1 so a long frame lands on the target instead of overshooting it.
    const float k = std::clamp(rev_rate * dt, 0.0f, 1.0f);
    engine_rpm_ += (target - engine_rpm_) * k;

    const float sideways = std::abs(glm::dot(velocity, right));
    const float slide = grounded > 0 ? std::max(sideways, spin) : 0.0f;
    // Slip up to 1 m/s is silent; with the default full speed of 6, a slide of 3.5 m/s gives 0.5.
    skid_ = std::clamp((slide - 1.0f) / std::max(0.1f, skid_full_speed - 1.0f), 0.0f, 1.0f);
    const float speed = glm::length(velocity);
    const float roll = grounded > 0 ? std::clamp(speed / 15.0f, 0.0f, 1.0f) : 0.0f;

    AudioBackend* audio = services().audio;
    // The readable state above is already up to date, so rpm, throttle and skid work without
    // audio.
    if (!audio) {
        return;
    }
    const float mute = paused ? 0.0f : 1.0f;
    const float load = 0.55f + 0.45f * throttle_;
    audio->set_loop(engine_loop_, mute * engine_volume * audio->engine_gain * load, engine_pitch());
    audio->set_loop(skid_loop_, mute * tyre_volume * skid_, 0.9f + 0.3f * skid_);
    audio->set_loop(gravel_loop_, mute * gravel_volume * roll, 0.7f + 0.6f * roll);
}

void VehicleSound::on_collision_enter(const Collision& collision) {
    // Only speed along the normal counts, whichever way it points, so a scrape along a wall stays
    // quiet.
    const float closing = std::abs(glm::dot(collision.relative_velocity, collision.normal));
    if (closing < impact_min_speed) {
        return;
    }
    ++impacts_;
    AudioBackend* audio = services().audio;
    if (audio && impact_clip_) {
        // By default 7.25 m/s plays at 0.5, and the 0.15 floor keeps the lightest counted hit
        // audible.
        const float loud = std::clamp(
            (closing - impact_min_speed) / std::max(0.1f, impact_full_speed - impact_min_speed),
            0.15f, 1.0f);
        audio->play_one_shot(*impact_clip_, loud, game_object());
    }
}

}  // namespace engine
