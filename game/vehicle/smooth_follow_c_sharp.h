#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace game {

// The gameplay chase camera: follows the vehicle the player chose in the
// garage from behind and above, damping heading and height, and looks at it
// (or, with `lookAhead`, at the road that far ahead of it along the damped
// heading, which lowers the vehicle in the picture and shows where it goes).
class SmoothFollowCSharp : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    float distance = 6.0f;         // horizontal distance behind the target
    float height = 1.5f;           // above the target's position
    float heightDamping = 2.0f;    // per second
    float rotationDamping = 3.0f;  // per second
    float lookAhead = 0.0f;        // metres ahead of the target the camera aims at
    // One entry per vehicle in vehicle-number order: vehicle n is entry n - 1.
    std::vector<engine::Ref<engine::Transform>> vehicles;

    // Set-up: choose the target from "Vehicle".
    void start() override;
    // The follow step.
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<SmoothFollowCSharp>& r);

}  // namespace game
