#include "game/menus/level_selection_screen.h"

#include <charconv>
#include <string>

#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/transitions.h"
#include "game/menus/menu_steps.h"

namespace game {

using menus::set_shown;
using menus::show_interstitial;

void LevelSelectionScreen::on_disable() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->onRewardedAdComplete.remove_listener(this, &LevelSelectionScreen::unlocklevelbutton);
    }
}

void LevelSelectionScreen::showAd() {
    playClickSound();
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->ShowRewardedAd();
    }
}

void LevelSelectionScreen::on_enable() {
    // As the garage's cash video: a fresh rewarded ad each visit, and a
    // level for each video watched to its reward, only while this screen
    // is shown (the listener leaves in on_disable()).
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->CreateAndLoadRewardedAd();
        ads->onRewardedAdComplete.add_listener(this, &LevelSelectionScreen::unlocklevelbutton);
    }
    // First visit: level 1 unlocked, and the marker written beside it.
    if (keys::get(twin_.unlocked_level) == 0) {
        keys::set(twin_.unlocked_level, 1);
        keys::set(keys::FirstVisitMarker, k_first_visit_marker);
    }
    levelNum = 1;
    unlockLevelNum = keys::get(twin_.unlocked_level);
    unlockLevels(unlockLevelNum);
}

void LevelSelectionScreen::playClickSound() {
    menus::play_on_own_source(*this, click);
}

void LevelSelectionScreen::unlockLevels(int num) {
    // Lock marks are only ever hidden; a number past the last button hides
    // them all and nothing more.
    for (int i = 0; i < num && static_cast<std::size_t>(i) < levelButton.size(); ++i) {
        // Index i belongs to level i + 1: num = 3 clears the marks at indices 0, 1 and 2.
        engine::Button* button = levelButton[static_cast<std::size_t>(i)].get();
        if (button && button->game_object().child_count() > 0) {
            button->game_object().child(0).set_active(false);
        }
    }
}

void LevelSelectionScreen::LoadLevel(std::string levelName) {
    playClickSound();
    int level = 0;
    const char* first = levelName.data();
    const char* last = first + levelName.size();
    // from_chars stops at the first character that is not part of the number, so "3a" parses as 3
    // and only the end test turns it down. Empty text and a number too large for int come back as
    // errors.
    const auto [end, error] = std::from_chars(first, last, level);
    if (error != std::errc() || end != last) {
        // The buttons' numbers are scene content; a bad one starts nothing
        // and changes nothing.
        engine::log_error("LoadLevel: \"" + levelName + "\" is not a level number");
        return;
    }
    levelNum = level;
    engine::log_info(std::to_string(levelNum));
    // Written before the lock test: a locked level's number is stored too.
    keys::set(twin_.chosen_level, levelNum);
    // With 5 levels unlocked, level 5 passes (5 < 5 is false) and level 6 gets the dialog.
    if (locked()) {
        set_shown(loading, false);
        set_shown(lockDialog, true);
        return;
    }
    set_shown(loading, true);
    set_shown(lockDialog, false);
    transitions::polled_scene_load(*this, loading.get(), std::string(twin_.gameplay_scene));
}

void LevelSelectionScreen::selectlevel() {
    keys::set(twin_.chosen_level, levelNum);
    if (locked()) {
        engine::log_info(std::to_string(levelNum));
        set_shown(lockDialog, true);
    } else {
        set_shown(lockDialog, false);
    }
    // Called for a locked level too: it repeats the lock test and returns before any load.
    nextButtonFunction();
}

void LevelSelectionScreen::nextButtonFunction() {
    playClickSound();
    if (locked()) {
        set_shown(lockDialog, true);
        return;
    }
    start_level_after(k_level_delay);
}

void LevelSelectionScreen::start_level_after(double delay) {
    transitions::delayed_scene_load(*this, loading.get(), std::string(twin_.gameplay_scene), delay);
}

void LevelSelectionScreen::OkButtonClick() {
    playClickSound();
    set_shown(lockDialog, false);
}

void LevelSelectionScreen::BackButton() {
    show_interstitial();
    playClickSound();
    set_shown(loading, true);
    start_sequence(WaitforBack());
}

engine::Sequence LevelSelectionScreen::WaitforBack() {
    co_await engine::wait_seconds(k_back_delay);
    engine::scenes().load_scene_async(scenes::Mainmenu);
}

void LevelSelectionScreen::unlocklevelbutton() {
    playClickSound();
    // No upper limit: past the last level it only raises the number.
    keys::set(twin_.unlocked_level, keys::get(twin_.unlocked_level) + 1);
    keys::set(twin_.unlock_flag, 1);
    // Refreshes the copy that locked() reads; without this the newly opened level would still be
    // refused until the screen is shown again.
    unlockLevelNum = keys::get(twin_.unlocked_level);
    unlockLevels(unlockLevelNum);
}

void LevelSelectionScreen::rightbtn() {
    set_shown(lvlBg, false);
    set_shown(lvlBg1, true);
}

void LevelSelectionScreen::leftbtn() {
    set_shown(lvlBg, true);
    set_shown(lvlBg1, false);
}

}  // namespace game
