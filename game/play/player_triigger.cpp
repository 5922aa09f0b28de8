/*
 * Gives the shared finish-line handling its level controller, read from HudCameraScript::instance
 * at each call.
 */
#include "game/play/player_triigger.h"

#include "engine/reflect/registry.h"
#include "game/play/hud_camera_script.h"

namespace game {

LevelController* PlayerTriigger::controller() const {
    return HudCameraScript::instance;
}

GM_REGISTER_CLASS(PlayerTriigger) {}

}  // namespace game
