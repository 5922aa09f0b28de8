#pragma once

// Bullet's raycast vehicle with the wheel colliders' torques. Internal to
// engine/physics.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class WheelCollider;

class WheeledVehicle final : public btRaycastVehicle {
  public:
    WheeledVehicle(const btVehicleTuning& tuning, btRigidBody* chassis,
                   btVehicleRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster) {}

    // Wheel i of Bullet is wheels[i]; the physics world keeps this in step
    // and rebuilds the vehicle when a wheel leaves.
    std::vector<WheelCollider*> wheels;

    // Turns each wheel's motor and brake torque into the tyre's forward
    // impulse, then shares the forward and sideways impulses out against
    // the tyre's grip (see tyre_grip_share).
    void updateFriction(btScalar step) override;

  private:
    void drive_impulses(btScalar step);

    // Per wheel, this step: Bullet keeps its own copies private.
    btAlignedObjectArray<btVector3> axle_;
    btAlignedObjectArray<btVector3> forward_;
    btAlignedObjectArray<btScalar> forward_impulse_;
    btAlignedObjectArray<btScalar> side_impulse_;
};

// How much of the impulse a tyre is asked for it gives, as a share of its
// grip (the largest impulse it can give), for a demand `demand` in the same
// units. Bullet's raycast vehicle gives all of it up to the grip and then
// clamps, a kink a player feels as the tail letting go at once. This gives
// all of it up to k_tyre_linear of the grip and then rounds off smoothly
// (value and slope continuous) toward the grip, never past it and never
// dropping away: a tyre pushed harder slides progressively, and eases back
// into grip the same way.
float tyre_grip_share(float demand);
inline constexpr float k_tyre_linear = 0.7f;

// Force at the tyre's contact patch from a torque at the axle: F = T / r.
// The one place in the game where torques become forces. A torque that is
// not a number gives no force; one beyond k_max_wheel_torque counts as that
// much, so what reaches Bullet is always finite.
float torque_to_force(float torque_newton_metres, float radius_metres);

// Fifty times the torque at a mining truck's wheel: no vehicle of the game
// comes near it, and a motor power of 3e38 stays a finite push.
inline constexpr float k_max_wheel_torque = 1.0e6f;  // newton-metres

}  // namespace engine
