#pragma once

#include "engine/log/log.h"
#include "game/ads/ads_plugin_script.h"

namespace game::play {

// The interstitial the level and results screens ask for when the player
// leaves them. A scene opened straight from the command line has no ad
// manager (it lives in the start-up scene); the screen then goes on
// without the ad.
inline void show_interstitial() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->ShowInterstitial();
    } else {
        engine::log_info("no AdsPluginScript to show an interstitial");
    }
}

}  // namespace game::play
