#include "game/play/screen_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/play/vehicle_recovery.h"

namespace game {

void ScreenFade::late_update() {
    engine::Image* image = shade.get();
    if (!image) {
        return;
    }
    const VehicleRecovery* r = recovery.get();
    const float amount = r ? std::clamp(r->fade, 0.0f, 1.0f) : 0.0f;
    image->color = engine::Color(color.r, color.g, color.b, color.a * amount);
    const bool shown = amount > 0.0f;
    if (image->game_object().active_self() != shown) {
        image->game_object().set_active(shown);
    }
}

}  // namespace game
