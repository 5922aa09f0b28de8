#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace touch_controls {
class TouchControls;
}

namespace game {

// On the HUD's `controls` root: while it is shown, the touch-controls layer
// puts its on-screen controls (steering, brake, handbrake, accelerator) on
// screen, on a desktop too; hiding it (the pause menu does) takes them off
// again. Without the layer (a headless run) it does nothing.
class OnScreenControls final : public engine::Behaviour {
  public:
    void on_enable() override;
    void on_disable() override;

    // The running game's touch-controls layer, or null.
    static touch_controls::TouchControls* layer();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<OnScreenControls>& r);

}  // namespace game
