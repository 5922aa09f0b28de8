/*
 * Passes the registration straight on to the shared screen, adding no names.
 */
#include "game/menus/levelselection_snow.h"

#include "engine/reflect/registry.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<LevelselectionSnow>& r) {
    LevelSelectionScreen::describe(r);
}

}  // namespace game
