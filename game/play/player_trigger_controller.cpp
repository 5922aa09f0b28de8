/*
 * Ties the finish-line handler to the night controller and copies the chosen level into a
 * registered field at start.
 */
#include "game/play/player_trigger_controller.h"

#include "game/core/progress_keys.h"
#include "game/play/hud_camera_script.h"

namespace game {

void PlayerTriggerController::start() {
    levelPrefs = keys::get(keys::Level);
}

LevelController* PlayerTriggerController::controller() const {
    // Fetched on every call, not cached, so it follows whatever instance currently holds.
    return HudCameraScript::instance;
}

void PlayerTriggerController::describe(engine::reflect::ClassBuilder<PlayerTriggerController>& r) {
    r.field("levelPrefs", &PlayerTriggerController::levelPrefs);
    r.field("count", &PlayerTriggerController::count);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<PlayerTriggerController>& r) {
    PlayerTriggerController::describe(r);
}

}  // namespace game
