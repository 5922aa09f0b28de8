#pragma once

#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/props/lift.h"
#include "game/props/shaking_platform.h"

namespace game {

// The buttons of the "PropsShowcase" development scene: they are bound to
// the lift's and the shaking platform's operations, as a course's content
// would bind them, so a developer can watch each move.
class PropsShowcasePanel : public engine::Behaviour {
  public:
    engine::Ref<Lift> lift;
    engine::Ref<ShakingPlatform> platform;

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::gui; }
    void on_gui() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<PropsShowcasePanel>& r);

}  // namespace game
