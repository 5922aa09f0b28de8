#pragma once

// Bullet's raycast vehicle with the wheel colliders' torques. Internal to
// engine/physics.

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/wheel_raycaster.h"

namespace engine {

class WheelCollider;

class WheeledVehicle final : public btRaycastVehicle {
  public:
    WheeledVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(raycaster) {}

    // Wheel i of Bullet is wheels[i]; the physics world keeps this in step
    // and rebuilds the vehicle when a wheel leaves.
    std::vector<WheelCollider*> wheels;

    // Turns each wheel's motor and brake torque into the tyre's forward
    // impulse, then lets Bullet share it out against grip.
    void updateFriction(btScalar step) override;
    // Gathers what this step's wheel rays may hit, then steps as Bullet does.
    void updateVehicle(btScalar step) override;

  private:
    WheelRaycaster* raycaster_;
};

// Force at the tyre's contact patch from a torque at the axle: F = T / r.
// The one place in the game where torques become forces. A torque that is
// not a number gives no force; one beyond k_max_wheel_torque counts as that
// much, so what reaches Bullet is always finite.
float torque_to_force(float torque_newton_metres, float radius_metres);

// Fifty times the torque at a mining truck's wheel: no vehicle of the game
// comes near it, and a motor power of 3e38 stays a finite push.
inline constexpr float k_max_wheel_torque = 1.0e6f;  // newton-metres

}  // namespace engine
