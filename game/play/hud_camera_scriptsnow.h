#pragma once

#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"

namespace game {

// The snow-mode level controller of "GamePlaySnow" (see LevelController).
// Course triggers reach it through `instance`.
class HudCameraScriptsnow final : public LevelController {
  public:
    // The controller of the running gameplay scene; cleared when it goes.
    static inline HudCameraScriptsnow* instance = nullptr;

    HudCameraScriptsnow() : LevelController(k_snow_twin) {}

    void awake() override;
    void on_destroy() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<HudCameraScriptsnow>& r);

}  // namespace game
