#pragma once

// The rig's wheel record. Its file name is the class name in lower case
// without a separator, since offroad_wheel.h already holds the drive
// controller's Offroad_Wheel.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"

namespace game {

// One wheel of the suspension rig: its physics wheel and the visible parts
// that follow it. Set in the vehicle's template.
struct OffroadWheel {
    engine::Ref<engine::WheelCollider> wheelCollider;  // required
    engine::Ref<engine::Transform> SteeringJoint1;     // spins with the wheel
    engine::Ref<engine::Transform> SteeringJoint2;     // spins with the wheel
    engine::Ref<engine::Transform> Wheel;              // required; scaled by the wheel size
    engine::Ref<engine::Transform> Arm1;               // the suspension arm's two halves
    engine::Ref<engine::Transform> Arm2;
    engine::Ref<engine::Transform> AbsorberUp;    // required
    engine::Ref<engine::Transform> AbsorberDown;  // required
    engine::Ref<engine::Transform> Spring;        // required; stretched along its z axis
    engine::Ref<engine::Transform> Knuckle;       // the front pair must have one; rear wheels none
    // The collider's wheel in the world, captured every physics step.
    glm::vec3 WCPosition{0.0f};
    glm::quat WCRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float AngularVelocity = 0.0f;         // degrees per physics step the spinning parts turn
    glm::vec3 AbsorberUpDefPos{0.0f};     // rest local position of AbsorberUp
    glm::vec3 WheelColliderDefPos{0.0f};  // rest local position of the collider's object
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::RecordBuilder<OffroadWheel>& r);

}  // namespace game
