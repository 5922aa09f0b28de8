/*
 * Supplies the shared finish-line handler with the night controller, reading its static instance
 * at each call.
 */
#include "game/play/player_triigger.h"

#include "engine/reflect/registry.h"
#include "game/play/hud_camera_script.h"

namespace game {

LevelController* PlayerTriigger::controller() const {
    return HudCameraScript::instance;
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<PlayerTriigger>& r) {}

}  // namespace game
