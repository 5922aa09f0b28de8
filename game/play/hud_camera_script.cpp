/*
 * Keeps `instance` claimed from awake to destroy, where GameOver looks to see whether the level is
 * settled, and registers it with the base's members.
 */
#include "game/play/hud_camera_script.h"

#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

void HudCameraScript::awake() {
    take_instance(instance, *this);
}

void HudCameraScript::on_destroy() {
    release_instance(instance, *this);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<HudCameraScript>& r) {
    LevelController::describe(r);
    r.field("instance", &HudCameraScript::instance);
}

}  // namespace game
