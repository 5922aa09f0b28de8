#include "game/play/screen_fade.h"

#include <algorithm>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/play/vehicle_recovery.h"

namespace game {

void ScreenFade::late_update() {
    engine::Image* image = shade.get();
    if (!image) {
        return;
    }
    // The shade only dims: the pause menu and the HUD's buttons under it
    // still answer Escape and the pointer mid-fade.
    image->blocks_input = false;
    const VehicleRecovery* r = recovery.get();
    const float amount = r ? std::clamp(r->fade, 0.0f, 1.0f) : 0.0f;
    image->color = engine::Color(color.r, color.g, color.b, color.a * amount);
    // Paused mid-fade, the fade stands still: the menu over the course is
    // shown clear, and the shade comes back with the game.
    const bool shown = amount > 0.0f && engine::time().time_scale > 0.0;
    if (image->game_object().active_self() != shown) {
        image->game_object().set_active(shown);
    }
}

}  // namespace game
