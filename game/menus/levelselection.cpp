#include "game/menus/levelselection.h"

#include "engine/reflect/registry.h"
#include "game/core/progress_keys.h"
#include "game/menus/menu_steps.h"

namespace game {

void Levelselection::modeselction() {
    // Nothing in the game writes "Selectedmode", so on every install this
    // reads 0 and takes neither branch.
    const int mode = keys::get(keys::Selectedmode);
    if (mode == 2) {
        nextButtonFunction();
    } else if (mode == 1) {
        snow();
    }
}

void Levelselection::snow() {
    if (locked()) {
        menus::set_shown(lockDialog, true);
        return;
    }
    start_level_after(k_snow_delay);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<Levelselection>& r) {
    LevelSelectionScreen::describe(r);
    r.op("modeselction", &Levelselection::modeselction);
    r.op("snow", &Levelselection::snow);
}

}  // namespace game
