#pragma once

#include "game/menus/level_selection_screen.h"

namespace game {

// The snow course set's level selection (scene "SnowMod"): the shared
// screen with the snow keys and "GamePlaySnow".
class LevelselectionSnow : public LevelSelectionScreen {
  public:
    LevelselectionSnow() : LevelSelectionScreen(k_snow_levels) {}
};

}  // namespace game
