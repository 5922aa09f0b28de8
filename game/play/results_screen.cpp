/*
 * Settles a finished run from the progress keys it left behind: start pays the reward, fills the
 * texts, shows the outcome's panel and moves the unlock on, after which the button handlers leave
 * for another scene or answer the rate dialog. The level, unlock and outcome keys come from twin_,
 * so the same code serves either mode. The level key carries the choice of level into the gameplay
 * scene: Next raises it before loading, Restart leaves it as it is.
 */
#include "game/play/results_screen.h"

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/time/time.h"
#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "game/menus/menu_steps.h"

namespace game {

namespace {

// The text component on a text object: on the object itself or, for a
// labelled panel, below it.
void set_text(const engine::Ref<engine::GameObject>& object, std::string text) {
    engine::GameObject* o = object.get();
    if (!o) {
        return;
    }
    engine::Text* t = o->get_component<engine::Text>();
    if (!t) {
        t = o->get_component_in_children<engine::Text>(true);
    }
    if (t) {
        t->text = std::move(text);
    }
}

}  // namespace

// Keeps a reference and no copy, so the twin table must outlive the screen.
ResultsScreen::ResultsScreen(const PlayTwin& twin) : twin_(twin) {}

void ResultsScreen::awake() {
    // No level follows the last one. Next makes the same check itself, so hiding the button is not
    // what stops the load.
    if (keys::get(twin_.level_key) == k_last_level) {
        menus::set_shown(NextButtonSkip, false);
    }
}

// An outcome that equals none of the twin's four words shows no panel, though start has paid the
// reward by then.
bool ResultsScreen::outcome_is(std::string_view value) const {
    return keys::get(twin_.outcome_key) == value;
}

void ResultsScreen::start() {
    // Pay, whatever the outcome: a fail or a time out has written 0.
    const int balance = keys::get(keys::TotalEarning);
    const int reward = keys::get(keys::Earning);
    // A balance of 500 and a reward of 120 store 620. Earning keeps its value for the text below,
    // so this must happen once per run.
    totalEarning = balance + reward;
    keys::set(keys::TotalEarning, totalEarning);

    set_text(timeTxt, " " + std::to_string(keys::get(keys::Time)) + " Sec");
    set_text(earningTxt, " $ " + std::to_string(keys::get(keys::Earning)));

    if (outcome_is(twin_.time_up)) {
        menus::set_shown(timeUp, true);
    }
    if (outcome_is(twin_.crash)) {
        menus::set_shown(crash, true);
    }
    if (outcome_is(twin_.complete)) {
        const int level = keys::get(twin_.level_key);
        // Only finishing the highest unlocked level opens the next; there
        // is no upper limit here (the level selection treats anything above
        // the last level as all unlocked).
        const int unlocked = keys::get(twin_.unlocked_key);
        // With 4 unlocked, finishing level 4 stores 5; finishing level 2 again changes nothing.
        if (unlocked == level) {
            keys::set(twin_.unlocked_key, unlocked + 1);
        }
        if (level % k_rate_every == 0 && keys::get(keys::RateUs) == 0) {
            menus::set_shown(dialog, true);
            keys::set(keys::Rateus, 1);
        }
        menus::set_shown(levelComplete, true);
    }
    if (outcome_is(twin_.skipped)) {
        const int level = keys::get(twin_.level_key);
        // Skipping the last level unlocks nothing and shows no panel.
        if (level < k_last_level) {
            if (engine::Text* t = skippedLevelText.get()) {
                t->text = "You Have Skip Level No " + std::to_string(level);
            }
            keys::set(twin_.unlocked_key, keys::get(twin_.unlocked_key) + 1);
            menus::set_shown(levelSkippedDialog, true);
        }
    }
}

void ResultsScreen::play_click() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(click);
    }
}

void ResultsScreen::Next() {
    play_click();
    menus::show_interstitial();
    menus::set_shown(NativeAdCanvus, false);
    const int level = keys::get(twin_.level_key);
    // On the last level the key keeps its value and no scene is loaded.
    if (level < k_last_level) {
        menus::set_shown(loading, true);
        // Must come before the load, or the gameplay scene would play the old level again.
        keys::set(twin_.level_key, level + 1);
        transitions::polled_scene_load(*this, loading.get(), std::string(twin_.gameplay_scene));
    }
}

void ResultsScreen::Restart() {
    play_click();
    menus::set_shown(NativeAdCanvus, false);
    transitions::delayed_scene_load(*this, loading.get(), std::string(twin_.gameplay_scene),
                                    k_leave_delay);
    // The restart waits in game time too, so the scale has to be back at 1 for it to come.
    engine::time().time_scale = 1.0;
    menus::show_interstitial();
}

void ResultsScreen::mainMenu() {
    menus::show_interstitial();
    menus::set_shown(NativeAdCanvus, false);
    // The wait counts game time: a screen reached at time scale 0 would
    // otherwise never leave.
    engine::time().time_scale = 1.0;
    transitions::delayed_scene_load(*this, loading.get(), std::string(scenes::Mainmenu),
                                    k_leave_delay);
}

void ResultsScreen::rateusnow() {
    engine::app().open_url(storeLink);
    // start offers the dialog only while this key is 0, so later completions no longer ask.
    keys::set(keys::RateUs, 1);
    menus::set_shown(dialog, false);
}

void ResultsScreen::rateuslater() {
    menus::set_shown(dialog, false);
}

}  // namespace game
