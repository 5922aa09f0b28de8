#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// The garage's turntable: turns its object about the vertical axis, so the
// vehicle standing on it shows every side.
class GarageTurntable : public engine::Behaviour {
  public:
    float degreesPerSecond = 12.0f;  // positive turns +z toward +x

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<GarageTurntable>& r);

}  // namespace game
