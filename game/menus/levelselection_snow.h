#pragma once

#include "engine/reflect/registry.h"
#include "game/menus/level_selection_screen.h"

namespace game {

// The snow course set's level selection (scene "SnowMod"): the shared
// screen with the snow keys and "GamePlaySnow".
class LevelselectionSnow : public LevelSelectionScreen {
  public:
    LevelselectionSnow() : LevelSelectionScreen(k_snow_levels) {}
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<LevelselectionSnow>& r);

}  // namespace game
