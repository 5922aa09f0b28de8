#include "game/play/quick_retry.h"

#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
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
