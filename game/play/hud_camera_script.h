#pragma once

#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"

namespace game {

// The night-mode level controller of "GamePlayNight" (see LevelController).
// Course triggers reach it through `instance`.
class HudCameraScript final : public LevelController {
  public:
    // The controller of the running gameplay scene; cleared when it goes.
    static inline HudCameraScript* instance = nullptr;

    HudCameraScript() : LevelController(k_night_twin) {}

    void awake() override;
    void on_destroy() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<HudCameraScript>& r);

}  // namespace game
