#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace game {

// Turns its object from one anchor's rotation to another's over the first
// seconds of the application (not of the scene): a scene entered later shows
// the end rotation at once. Position is never touched.
class lerpcamera : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;
    float speed = 0.1f;  // share of the turn per second of game time since start

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<lerpcamera>& r);

}  // namespace game
