#include "game/core/splash.h"

#include <string>

#include "engine/reflect/registry.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"

namespace game {

namespace {

// The ad manager's first loads of the run, so they have the splash's 2.5 s
// to complete:
//     AdsPluginScript::Instance()->RequestInterstitial();
//     AdsPluginScript::Instance()->CreateAndLoadRewardedAd();
// NOT WIRED YET: these two calls join here, in this order, once the ad
// manager (game/ads/) is in the tree. Nothing else in the splash changes.
void request_first_ads() {}

}  // namespace

void splash::start() {
    request_first_ads();
    // The splash shows no loading panel.
    transitions::delayed_scene_load(*this, nullptr, std::string(scenes::Mainmenu), k_menu_delay);
}

GM_REGISTER_CLASS(splash) {}

}  // namespace game
