#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace touch_controls {
class TouchControls;
}

namespace game {

// On the HUD's `controls` root: hiding it (the pause menu does) takes the
// touch-controls layer's on-screen controls (steering, brake, handbrake,
// accelerator) off the screen, and showing it lets them back where the
// player plays by touch. Without the layer (a headless run) it does nothing.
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
