/*
 * Plays the click and asks for the interstitial on behalf of the menu screens. Each step looks up
 * its target at the call, and a null result skips the step without stopping the screen.
 */
#include "game/menus/menu_steps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/log/log.h"
#include "game/ads/ads_plugin_script.h"

namespace game::menus {

void play_on_own_source(engine::Behaviour& screen, const engine::AudioClipPtr& clip) {
    if (auto* source = screen.game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(clip);
    }
}

void show_interstitial() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->ShowInterstitial();
    } else {
        engine::log_info("no AdsPluginScript to show an interstitial");
    }
}

}  // namespace game::menus
