#pragma once

#include "engine/reflect/registry.h"
#include "game/menus/level_selection_screen.h"

namespace game {

// The night course set's level selection (scene "NightMod"). Besides the
// shared screen it has two more ways to start the chosen level.
class Levelselection : public LevelSelectionScreen {
  public:
    static constexpr double k_snow_delay = 2.0;  // the `snow` start's wait, seconds

    Levelselection() : LevelSelectionScreen(k_night_levels) {}

    // Starts the chosen level as "Selectedmode" says: 2 through
    // nextButtonFunction, 1 through snow, anything else not at all.
    void modeselction();
    // Starts the chosen level after 2 s, or shows the lock dialog. No click.
    void snow();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<Levelselection>& r);

}  // namespace game
