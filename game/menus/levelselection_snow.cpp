/*
 * Registers the snow screen with the shared fields and operations alone.
 */
#include "game/menus/levelselection_snow.h"

#include "engine/reflect/registry.h"

namespace game {

GM_REGISTER_CLASS(LevelselectionSnow) {
    LevelSelectionScreen::describe(r);
}

}  // namespace game
