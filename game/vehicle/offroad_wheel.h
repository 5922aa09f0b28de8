#pragma once

#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"

namespace game {

// One wheel the drive controller drives; set in the scene.
struct Offroad_Wheel {
    engine::Ref<engine::WheelCollider> wheelCollider;
    bool Steering = false;
    // The brake torque read back from the wheel collider after each drive
    // update; written for inspection only.
    float brakeTorq = 0.0f;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::RecordBuilder<Offroad_Wheel>& r);

}  // namespace game
