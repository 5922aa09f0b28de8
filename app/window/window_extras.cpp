/*
 * Looks over the current world every fifteenth render and attaches what the window adds.
 */
#include "app/window/window_extras.h"

#include "engine/app/services.h"
#include "engine/audio/vehicle_sound_attacher.h"
#include "engine/core/world.h"
#include "engine/render/occlusion_fade.h"
#include "game/core/main_camera_tag.h"

namespace app {

void WindowExtras::render() {
    // Starting from 0, this drops to -1, so the first render looks at once.
    if (--countdown_ > 0) {
        return;
    }
    countdown_ = k_frames_between_looks;
    if (engine::World* w = engine::services().world) {
        engine::attach_vehicle_sounds(*w);
        engine::OcclusionFade::attach_to_cameras_tagged(*w, game::k_main_camera_tag);
    }
}

}  // namespace app
