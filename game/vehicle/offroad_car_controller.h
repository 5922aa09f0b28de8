#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "game/vehicle/offroad_wheel.h"

namespace game {

// Turns the player's throttle, steering and handbrake into motor torque,
// steer angle and brake torque on the vehicle's wheel colliders. Sits on the
// vehicle's root, next to its Rigidbody. Every number is scene content; an
// unset one is 0.
class OffroadCarController : public engine::Behaviour {
  public:
    static constexpr int k_handbrake_key = engine::key::space;
    // Above this wheel speed, input against the rolling direction brakes.
    static constexpr float k_reversal_brake_rpm = 20.0f;

    std::vector<Offroad_Wheel> Wheels;
    float MotorPower = 0.0f;     // newton-metres per wheel at full throttle from standstill
    float SteeringAngle = 0.0f;  // degrees at full steering
    float BrakingTorque = 0.0f;  // newton-metres on a braking wheel
    float MaxSpeed = 0.0f;       // world units per second at which the motor has faded out
    engine::Ref<engine::Transform> CenterOfMass;  // optional marker

    // Set-up: find the body, check the wheels.
    void start() override;
    // The drive update.
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    engine::Rigidbody* rigidbody() const { return m_rigidbody.get(); }

  private:
    void SetCenterOfMass();
    void SomethingIsWrong(const std::string& WhatExactly);

    engine::Ref<engine::Rigidbody> m_rigidbody;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<OffroadCarController>& r);

}  // namespace game
