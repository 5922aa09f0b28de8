#include "game/ads/rectangularad.h"

#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "game/ads/ads_plugin_script.h"

namespace game {

void Rectangularad::on_enable() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->RequestRectangle(ads_sdk::AdPosition::bottom_left);
    } else {
        engine::log_error("Rectangularad: there is no AdsPluginScript to show the rectangle ad");
    }
}

void Rectangularad::on_disable() {
    // Silent without an ad manager: at shutdown it may already be gone.
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->HideRectangleAd();
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<Rectangularad>& r) {}

}  // namespace game
