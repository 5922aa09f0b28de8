#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// Sways its object left and right about its own vertical axis, a fixed
// number of frames each way. The frame that flips the direction already
// turns the new way, so every sway after the first lasts maxCount + 1
// frames; with maxCount 0 the object only jitters in place.
class rotateCamera : public engine::Behaviour {
  public:
    float turnSpeed = 50.0f;  // degrees per second
    int count = 0;            // frames turned in the current direction
    int maxCount = 0;         // frames per sway before the direction flips
    bool left = false;        // true turns by +turnSpeed, false by -turnSpeed

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<rotateCamera>& r);

}  // namespace game
