#include "game/play/hud_camera_scriptsnow.h"

#include "engine/reflect/registry.h"

namespace game {

void HudCameraScriptsnow::awake() {
    instance = this;
}

void HudCameraScriptsnow::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<HudCameraScriptsnow>& r) {
    LevelController::describe(r);
    r.field("instance", &HudCameraScriptsnow::instance);
}

}  // namespace game
