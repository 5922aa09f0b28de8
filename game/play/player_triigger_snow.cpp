/*
 * Supplies the shared finish-line handler with the snow controller, reading its static instance at
 * each call.
 */
#include "game/play/player_triigger_snow.h"

#include "engine/reflect/registry.h"
#include "game/play/hud_camera_scriptsnow.h"

namespace game {

LevelController* PlayerTriiggerSnow::controller() const {
    return HudCameraScriptsnow::instance;
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<PlayerTriiggerSnow>& r) {}

}  // namespace game
