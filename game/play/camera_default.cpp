/*
 * Applies the saved camera preset once, on the first update(); a non-zero applied makes later
 * calls return at once.
 */
#include "game/play/camera_default.h"

#include "engine/reflect/registry.h"
#include "game/core/progress_keys.h"
#include "game/progress/run_keys.h"

namespace game {

void CameraDefault::update() {
    if (applied != 0) {
        return;
    }
    const int saved = keys::get(run_keys::DefaultCamera);
    // A stored value outside 1 to 3 counts as 1.
    applied = saved >= 1 && saved <= 3 ? saved : 1;
    LevelController* c = controller.get();
    if (!c || applied == 1) {
        return;
    }
    const LevelController::CameraPreset& preset = LevelController::k_camera_presets[applied - 1];
    if (SmoothFollowCSharp* camera = c->smoothFollowScript.get()) {
        camera->distance = preset.distance;
        camera->height = preset.height;
    }
    // cameraPosition names the preset after the one in place: 2 gives 3, and 3 wraps to 1.
    c->cameraPosition = applied % 3 + 1;
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<CameraDefault>& r) {
    r.field("controller", &CameraDefault::controller);
    r.field("applied", &CameraDefault::applied);
}

}  // namespace game
