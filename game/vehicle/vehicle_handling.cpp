/*
 * Shapes the steering keys' share of the input on each poll and damps the body's spin on each
 * physics step. start() has to run first: it finds the body, records each wheel's friction by
 * index and measures the wheelbase. poll() rewrites the "Horizontal" axis, while fixed_update()
 * reads the angles the wheel colliders actually have, not Steering. on_disable() clears the
 * steering state but keeps what start() measured.
 */
#include "game/vehicle/vehicle_handling.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/vehicle/offroad_car_controller.h"
#include "services/touch_controls/touch_controls.h"

namespace game {

namespace {
constexpr int k_wheels_for_ground = 2;      // fewer on the ground counts as flying
constexpr float k_min_wheelbase = 0.5f;     // metres; a shorter one is a data slip
constexpr float k_max_step_seconds = 0.1f;  // a longer step is a stall, not a drive
}  // namespace

// ---- registration -------------------------------------------------------
void describe([[maybe_unused]] engine::reflect::ClassBuilder<VehicleHandling>& r) {
    r.field("SteerAtTopSpeed", &VehicleHandling::SteerAtTopSpeed);
    r.field("SteerRate", &VehicleHandling::SteerRate);
    r.field("CentreRate", &VehicleHandling::CentreRate);
    r.field("YawDamping", &VehicleHandling::YawDamping);
    r.field("RollDamping", &VehicleHandling::RollDamping);
    r.field("SnowGrip", &VehicleHandling::SnowGrip);
    r.field("OnSnow", &VehicleHandling::OnSnow);
    r.field("Steering", &VehicleHandling::Steering);
}
// -------------------------------------------------------------------------

OffroadCarController* VehicleHandling::drive() const {
    if (OffroadCarController* kept = drive_.get()) {
        return kept;
    }
    OffroadCarController* found = game_object().get_component<OffroadCarController>();
    drive_ = found;
    return found;
}

void VehicleHandling::start() {
    body_ = game_object().get_component<engine::Rigidbody>();
    dirt_grip_.clear();
    float front = 0.0f;
    float rear = 0.0f;
    int fronts = 0;
    int rears = 0;
    if (OffroadCarController* d = drive()) {
        for (const Offroad_Wheel& w : d->Wheels) {
            engine::WheelCollider* wc = w.wheelCollider.get();
            // A wheel without a collider still adds an entry, so that an index here stays the
            // index into Wheels that fixed_update() uses.
            dirt_grip_.push_back(wc ? wc->friction : 0.0f);
            if (!wc) {
                continue;
            }
            const float z = wc->transform().local_position().z;
            if (w.Steering) {
                front += z;
                ++fronts;
            } else {
                rear += z;
                ++rears;
            }
        }
    }
    if (fronts > 0 && rears > 0) {
        // Mean steering z minus mean rear z: 1.4 and -1.3 give 2.7 metres. The floor keeps
        // fixed_update() from dividing by zero or a negative length; with either axle missing the
        // earlier value stays.
        wheelbase_ = std::max(
            k_min_wheelbase, front / static_cast<float>(fronts) - rear / static_cast<float>(rears));
    }
}

void VehicleHandling::on_enable() {
    if (!input_source_.attached()) {
        input_source_ = engine::input().add_source(this);
    }
}

void VehicleHandling::on_disable() {
    input_source_.reset();
    Steering = 0.0f;
    keys_ = 0.0f;
    keys_read_ = 0.0f;
}

void VehicleHandling::on_destroy() {
    on_disable();
}

float VehicleHandling::shape(float current, float raw, float speed, float dt) const {
    const OffroadCarController* d = drive();
    const float top = d && d->MaxSpeed > 0.0f ? d->MaxSpeed : 1.0f;
    const float share = std::clamp(std::abs(speed) / top, 0.0f, 1.0f);
    // At half of MaxSpeed with SteerAtTopSpeed 0.35 the lock is 0.675, so a fully held key aims
    // for 0.675.
    const float lock = engine::math::lerp(1.0f, std::clamp(SteerAtTopSpeed, 0.0f, 1.0f), share);
    const float target = std::clamp(raw, -1.0f, 1.0f) * lock;
    // Toward the centre (a release, or the other way through it) is the
    // quick direction; more lock the gentle one.
    if (target * current < 0.0f) {
        // The other way: through the centre first at the quick rate.
        return engine::math::move_towards(current, 0.0f, std::max(0.0f, CentreRate) * dt);
    }
    // From 0.2 toward 0.6 at 5 per second, 0.02 s gives 0.3. A held key whose lock shrinks as
    // speed rises takes the quick rate too.
    const float rate = std::abs(target) < std::abs(current) ? CentreRate : SteerRate;
    return engine::math::move_towards(current, target, std::max(0.0f, rate) * dt);
}

void VehicleHandling::poll(engine::Input& input) {
    if (!started()) {
        return;
    }
    engine::Rigidbody* body = body_.get();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // Unscaled time keeps the steering rate the same in slow motion, but a time scale of zero
    // gives a step of zero and the keys' share holds still.
    const float dt =
        std::clamp(static_cast<float>(engine::time().unscaled_delta), 0.0f, k_max_step_seconds) *
        (engine::time().time_scale > 0.0 ? 1.0f : 0.0f);
    const float all = input.get_axis("Horizontal");
    const float from_keys = input.get_axis(touch_controls::TouchControls::k_key_steering_axis);
    // The keyboard layer eases a released key out slowly; a share shrinking
    // toward the centre is a release, and goes back at the quick rate.
    const bool released =
        std::abs(from_keys) < std::abs(keys_read_) && from_keys * keys_read_ >= 0.0f;
    // Stored only after the comparison above, which needs last frame's raw value: 0.8 after 1.0 is
    // a release, and shape() then aims for 0.
    keys_read_ = from_keys;
    keys_ = shape(keys_, released ? 0.0f : from_keys, speed, dt);
    // Takes the raw keys out of the sum and puts the shaped share in. With 0.9 in all, 0.6 of it
    // from keys now shaped to 0.3, the result is 0.6.
    Steering = std::clamp(all - from_keys + keys_, -1.0f, 1.0f);
    input.set_axis("Horizontal", Steering);
}

void VehicleHandling::fixed_update() {
    engine::Rigidbody* body = body_.get();
    OffroadCarController* d = drive();
    if (!body || !d) {
        return;
    }
    int grounded = 0;
    float steer_degrees = 0.0f;
    int steering_wheels = 0;
    for (std::size_t i = 0; i < d->Wheels.size(); ++i) {
        engine::WheelCollider* wc = d->Wheels[i].wheelCollider.get();
        if (!wc) {
            continue;
        }
        if (i < dirt_grip_.size()) {
            // Worked from the recorded grip, not the current one, or SnowGrip would multiply in
            // again every step. Wheels added after start() have no record and keep their friction.
            wc->friction = dirt_grip_[i] * (OnSnow ? std::clamp(SnowGrip, 0.05f, 1.0f) : 1.0f);
        }
        grounded += wc->is_grounded() ? 1 : 0;
        if (d->Wheels[i].Steering) {
            steer_degrees += wc->steer_angle;
            ++steering_wheels;
        }
    }
    if (grounded < k_wheels_for_ground) {
        return;
    }
    if (steering_wheels > 0) {
        steer_degrees /= static_cast<float>(steering_wheels);
    }
    const float dt = engine::time().fixed_delta_time();
    const engine::Transform& t = transform();
    const glm::vec3 up = t.up();
    const glm::vec3 forward = t.forward();
    glm::vec3 spin = body->angular_velocity();
    const float forward_speed = glm::dot(body->velocity(), forward);

    // The yaw rate a tyre rolling without slip would give at this steering
    // (a bicycle model of the vehicle); positive turns +z toward +x.
    const float asked = forward_speed *
                        std::tan(glm::radians(std::clamp(steer_degrees, -80.0f, 80.0f))) /
                        wheelbase_;
    const float yaw = glm::dot(spin, up);
    const float beyond = yaw - asked;
    // With 1.3 asked, a yaw of 2.0 is damped and 1.0 is not. A yaw of -0.5 passes the sign test
    // but fails the size test, so it is left alone as well.
    if (beyond * yaw > 0.0f && std::abs(yaw) > std::abs(asked)) {
        // The exponential removes a share between 0 and 1 however long the step, so it cannot
        // overshoot: 4 per second over 0.02 s takes about 7.7 percent.
        spin -= up * (beyond * (1.0f - std::exp(-std::max(0.0f, YawDamping) * dt)));
    }
    const float roll = glm::dot(spin, forward);
    spin -= forward * (roll * (1.0f - std::exp(-std::max(0.0f, RollDamping) * dt)));
    body->set_angular_velocity(spin);
}

}  // namespace game
