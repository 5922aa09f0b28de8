/*
 * Drives the vehicle's wheel colliders from the input axes once per update. At start it caches the
 * Rigidbody and checks the wheels; a missing collider or body is logged and disables the
 * component. Each update first brings the body's center of mass to the marker, then fades the
 * motor torque by speed, turns the steering wheels and chooses full or zero brake torque for each
 * wheel that has a collider.
 */
#include "game/vehicle/offroad_car_controller.h"

#include <algorithm>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/reflect/registry.h"
#include "game/vehicle/drive_measures.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::RecordBuilder<Offroad_Wheel>& r) {
    r.field("wheelCollider", &Offroad_Wheel::wheelCollider);
    r.field("Steering", &Offroad_Wheel::Steering);
    r.field("brakeTorq", &Offroad_Wheel::brakeTorq);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<OffroadCarController>& r) {
    r.field("Wheels", &OffroadCarController::Wheels);
    r.field("MotorPower", &OffroadCarController::MotorPower, k_motor_power_measure);
    r.field("SteeringAngle", &OffroadCarController::SteeringAngle, k_steering_angle_measure);
    r.field("BrakingTorque", &OffroadCarController::BrakingTorque, k_braking_torque_measure);
    r.field("MaxSpeed", &OffroadCarController::MaxSpeed, k_max_speed_measure);
    r.field("CenterOfMass", &OffroadCarController::CenterOfMass);
}

void OffroadCarController::start() {
    m_rigidbody = game_object().get_component<engine::Rigidbody>();
    // The loop goes on after a gap, so each wheel without a collider logs its own line.
    for (const Offroad_Wheel& wheel : Wheels) {
        if (!wheel.wheelCollider) {
            SomethingIsWrong("Some of wheels miss wheel collider");
        }
    }
    if (!m_rigidbody) {
        SomethingIsWrong("Assign rigidbody to the car");
    }
}

void OffroadCarController::update() {
    SetCenterOfMass();
    engine::Rigidbody* body = m_rigidbody.get();
    if (!body) {
        return;  // the body went away with its object; nothing left to drive
    }
    // The same for every wheel this frame: read once, not by name per wheel.
    engine::Input& input = engine::input();
    const float speed = glm::length(body->velocity());
    // A MaxSpeed of 0 is a scene error; it reads as "already at top speed"
    // (no drive) rather than dividing by zero.
    const float fade = MaxSpeed > 0.0f ? engine::math::clamp01(speed / MaxSpeed) : 1.0f;
    const float vertical = input.get_axis("Vertical");
    const float horizontal = input.get_axis("Horizontal");
    const bool handbrake = input.get_key(k_handbrake_key);
    for (Offroad_Wheel& wheel : Wheels) {
        engine::WheelCollider* collider = wheel.wheelCollider.get();
        if (!collider) {
            continue;
        }
        // Torque falls off linearly with speed: full throttle at half of MaxSpeed gives half of
        // MotorPower, and from MaxSpeed upward it gives none.
        collider->motor_torque = (1.0f - fade) * (vertical * MotorPower);
        if (wheel.Steering) {
            collider->steer_angle = horizontal * SteeringAngle;
        }
        const float rpm = collider->rpm();
        // With throttle 1, a wheel at -50 rpm brakes, while one at -10 rpm is left to the motor to
        // turn round. The test for a zero axis lets the wheel roll freely when the throttle is
        // released, whatever sign gives for 0.
        const bool against_rolling = engine::math::sign(vertical) != engine::math::sign(rpm) &&
                                     std::abs(rpm) > k_reversal_brake_rpm && vertical != 0.0f;
        if (against_rolling || handbrake) {
            collider->brake_torque = BrakingTorque;
        } else {
            collider->brake_torque = 0.0f;
        }
        wheel.brakeTorq = collider->brake_torque;
    }
}

void OffroadCarController::SetCenterOfMass() {
    engine::Transform* marker = CenterOfMass.get();
    engine::Rigidbody* body = m_rigidbody.get();
    if (!marker || !body) {
        return;
    }
    // The marker's world position is brought into the vehicle's local space, where it can be
    // compared with the body's center; the setter runs only when the two differ.
    const glm::vec3 local = transform().inverse_transform_point(marker->position());
    if (!engine::math::approx_equal(local, body->center_of_mass())) {
        body->set_center_of_mass(local);
    }
}

void OffroadCarController::SomethingIsWrong(const std::string& WhatExactly) {
    engine::log_error(WhatExactly);
    set_enabled(false);
}

}  // namespace game
