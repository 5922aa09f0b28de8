#include "game/core/splash.h"

#include <string>

#include "engine/reflect/registry.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"

namespace game {

namespace {

// The ad manager's first loads of the run, so they have the splash's 2.5 s
// to complete.
void request_first_ads() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->RequestInterstitial();
        ads->CreateAndLoadRewardedAd();
    }
}

}  // namespace

void splash::start() {
    request_first_ads();
    // The splash shows no loading panel.
    transitions::delayed_scene_load(*this, nullptr, std::string(scenes::Mainmenu), k_menu_delay);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<splash>& r) {}

}  // namespace game
