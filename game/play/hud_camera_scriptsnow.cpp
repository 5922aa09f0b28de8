/*
 * Holds the snow controller's `instance` between awake and destroy, separate from the night one,
 * so GameOver can ask either; describe() registers it after the base's members.
 */
#include "game/play/hud_camera_scriptsnow.h"

#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

void HudCameraScriptsnow::awake() {
    take_instance(instance, *this);
}

void HudCameraScriptsnow::on_destroy() {
    release_instance(instance, *this);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<HudCameraScriptsnow>& r) {
    LevelController::describe(r);
    r.field("instance", &HudCameraScriptsnow::instance);
}

}  // namespace game
