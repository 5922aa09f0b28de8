#pragma once

// Between the wheel colliders and the wheels of Bullet's vehicle, every step.
// Internal to engine/physics.

#include "engine/core/pose.h"

namespace engine {

struct BodyRecord;

class WheelSync {
  public:
    // The suspension force is capped only to keep a numerical blow-up
    // finite; Bullet's default cap (6000 N) would bottom out a loaded truck
    // on a bump.
    static constexpr float k_max_suspension_force = 200000.0f;  // newtons per wheel
    // Below this a wheel radius would divide by ~0 in Bullet.
    static constexpr float k_min_wheel_radius = 0.01f;  // metres
    // A wheel in the air keeps this share of its spin each step (about 60 %
    // after a second at 50 steps a second), like a free wheel against
    // bearing drag.
    static constexpr float k_free_spin_kept_per_step = 0.99f;

    // Before a step: copies each wheel collider's fields into Bullet's
    // wheel, in the body's centre-of-mass frame. body_pose is the body's
    // world pose as game code left it.
    static void write(BodyRecord& b, const Pose& body_pose);
    // After a step: the wheels' rpm, grounding, compression and world pose
    // back into the wheel colliders, and their models placed there.
    static void read(BodyRecord& b, float dt);
};

}  // namespace engine
