#include "game/play/hud_camera_script.h"

#include "engine/reflect/registry.h"

namespace game {

void HudCameraScript::awake() {
    instance = this;
}

void HudCameraScript::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<HudCameraScript>& r) {
    LevelController::describe(r);
    r.field("instance", &HudCameraScript::instance);
}

}  // namespace game
