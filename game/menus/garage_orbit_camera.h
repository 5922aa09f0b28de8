#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace game {

// The garage's camera: circles the turntable slowly at a fixed distance,
// rising and falling a little, always looking at the vehicle.
class GarageOrbitCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;  // the point looked at
    float distance = 10.5f;                 // metres, on the ground plane
    float height = 3.4f;                    // metres above the target
    float heightSwing = 0.6f;               // metres up and down over one bob
    float degreesPerSecond = -5.0f;  // opposite to the turntable, so the two read as one motion
    float bobSeconds = 9.0f;         // one rise and fall
    float lookHeight = 0.9f;         // metres above the target the camera aims at
    float angle = 200.0f;            // degrees about the target, 0 = on its +z side

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::late_update; }
    void late_update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<GarageOrbitCamera>& r);

}  // namespace game
