#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// On each of the HUD's two control sets, `SteeringControl` (steering = 0:
// the steering pad) and `UIControl` (steering = 1: left and right buttons).
// Showing a set makes the touch-controls layer steer its way, so the
// HUD's control switch (the level controller's SwitchControl) is the one
// switch between them.
class OnScreenSteering final : public engine::Behaviour {
  public:
    int steering = 0;

    void on_enable() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<OnScreenSteering>& r);

}  // namespace game
