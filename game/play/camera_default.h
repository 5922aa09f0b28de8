#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"

namespace game {

// Starts the level with the player's chosen chase-camera preset (the
// settings' "DefaultCamera"). The level controller sets up the first preset
// before its first frame as it always has; on the first frame this leaves
// the camera and the controller's `cameraPosition` as that many presses of
// the camera button would have, without their clicks. The first preset
// changes nothing.
class CameraDefault final : public engine::Behaviour {
  public:
    engine::Ref<LevelController> controller;
    int applied = 0;  // the preset put in place, 0 before the first frame

    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<CameraDefault>& r);

}  // namespace game
