#include "game/play/quick_retry.h"

#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "game/menus/menu_steps.h"
#include "game/progress/run_keys.h"

namespace game {

void QuickRetry::update() {
    if (fired || !engine::input().get_key_down(retryKey)) {
        return;
    }
    fired = true;
    onRetry.invoke();
}

std::string QuickRetry::last_level_scene() {
    std::string scene = keys::get(run_keys::LastGameplay);
    return scene == scenes::GamePlayNight || scene == scenes::GamePlaySnow ? scene : std::string();
}

void QuickRetry::RetryLastLevel() {
    if (leaving_) {
        return;
    }
    const std::string scene = last_level_scene();
    if (scene.empty()) {
        engine::log_info("QuickRetry: no level was started to retry");
        return;
    }
    leaving_ = true;
    menus::show_interstitial();
    // Before the wait, which counts game time: the wreck screen can start
    // paused (a hazard hit in the frame the player paused), and a retry that
    // waited at time scale 0 would sit on its loading panel for ever. The
    // interstitial takes the time scale when it opens, after this.
    engine::time().time_scale = 1.0;
    transitions::delayed_scene_load(*this, loading.get(), scene, k_leave_delay);
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<QuickRetry>& r) {
    r.field("retryKey", &QuickRetry::retryKey);
    r.field("loading", &QuickRetry::loading);
    r.field("fired", &QuickRetry::fired);
    r.op("RetryLastLevel", &QuickRetry::RetryLastLevel);
}

}  // namespace game
