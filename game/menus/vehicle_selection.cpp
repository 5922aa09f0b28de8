/*
 * Browses the garage by one shared index, activeObjectIdx: the arrows move it and show_only()
 * swaps the list entry, the model and the price text to match. Entering the screen restores the
 * display for that index, and update() then refreshes the balance, the arrows and the lock. Next
 * acts on the flag setLocks() left behind, either opening a dialog or moving on. Next and Back put
 * up the loading object and leave the panel swap to a sequence that first waits k_swap_delay.
 */
#include "game/menus/vehicle_selection.h"

#include <string>

#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/progress_keys.h"
#include "game/menus/menu_steps.h"

namespace game {

using menus::element;
using menus::set_shown;
using menus::show_interstitial;

namespace {

void set_text(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

}  // namespace

// The target is model 0 whichever vehicle is on show, and it is what ResetPosition() moves.
void VehicleSelection::start() {
    if (engine::GameObject* model = element(vehicles, 0)) {
        target = model->transform();
    }
}

void VehicleSelection::on_enable() {
    // A fresh rewarded ad each visit, and cash for it only while the garage
    // is on screen (the listener leaves in on_disable()).
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->CreateAndLoadRewardedAd();
        ads->onRewardedAdComplete.add_listener(this, &VehicleSelection::Givereward);
    }
    // NextBtnFun() hides the entry and the model of the current index on the way out, so they are
    // put back here for the next visit.
    if (engine::GameObject* entry = element(vehicleList, activeObjectIdx)) {
        entry->set_active(true);
    }
    if (engine::GameObject* model = element(vehicles, activeObjectIdx)) {
        model->set_active(true);
    }
    set_text(totalEarningTxt, " $ " + std::to_string(keys::get(keys::TotalEarning)));
    // Has to come before setLocks() below, which reads this key to decide whether vehicle 0 shows
    // as locked.
    keys::set(keys::VehicleOwned[0], 1);
    keys::set(keys::texture, activeObjectIdx);
    // The lock of the shown vehicle now, not at the first update: Next can
    // be pressed in the very frame the garage appears.
    setLocks();
}

void VehicleSelection::on_disable() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->onRewardedAdComplete.remove_listener(this, &VehicleSelection::Givereward);
    }
}

// Reading the store here lets cash paid by Givereward() and ownership set by unlockFunction()
// appear without those two touching the display.
void VehicleSelection::update() {
    set_text(totalEarningTxt, std::to_string(keys::get(keys::TotalEarning)) + "$");
    setLeftRightButtons(activeObjectIdx, 0, vehicle_count() - 1);
    setLocks();
}

void VehicleSelection::playClickSound() {
    menus::play_on_own_source(*this, click);
}

void VehicleSelection::SettingsClickSound() {
    menus::play_on_own_source(*this, SettingsClick);
}

// The others go off before the chosen index comes on, so the result does not depend on which
// vehicle was shown before. The loop length comes from vehicleList, so a model past the end of
// that list is not hidden.
void VehicleSelection::show_only(int index) {
    for (int i = 0; i < vehicle_count(); ++i) {
        if (engine::GameObject* entry = element(vehicleList, i)) {
            entry->set_active(false);
        }
        if (engine::GameObject* model = element(vehicles, i)) {
            model->set_active(false);
        }
    }
    if (engine::GameObject* entry = element(vehicleList, index)) {
        entry->set_active(true);
    }
    if (engine::GameObject* model = element(vehicles, index)) {
        model->set_active(true);
    }
    if (index >= 0 && static_cast<std::size_t>(index) < vehicleprice.size()) {
        set_text(vehiclepricetxt,
                 std::to_string(vehicleprice[static_cast<std::size_t>(index)]) + "$");
    } else {
        engine::log_error("VehicleSelection: no shown price for vehicle " + std::to_string(index) +
                          " (vehicleprice has " + std::to_string(vehicleprice.size()) +
                          " entries)");
    }
}

// Wraps at the low end: with 7 vehicles, index 0 becomes -1 and then 6. setLeftRightButtons()
// hides the left arrow at index 0, so the wrap serves calls that do not come through a visible
// arrow.
void VehicleSelection::LeftFun() {
    SettingsClickSound();
    const int n = vehicle_count();
    if (n == 0) {
        return;
    }
    activeObjectIdx -= 1;
    if (activeObjectIdx < 0) {
        activeObjectIdx = n - 1;
    }
    show_only(activeObjectIdx);
}

void VehicleSelection::RightFun() {
    engine::log_info(std::to_string(activeObjectIdx));
    SettingsClickSound();
    const int n = vehicle_count();
    if (n == 0) {
        return;
    }
    activeObjectIdx += 1;
    if (activeObjectIdx >= n) {
        activeObjectIdx = 0;
    }
    show_only(activeObjectIdx);
}

// update() passes 0 and the last index. With 7 vehicles, index 3 shows both arrows, 0 hides the
// left one and 6 the right one. An empty list gives max -1, so index 0 matches min alone.
void VehicleSelection::setLeftRightButtons(int number, int min, int max) {
    // Three tests, each acting on its own: with min == max the last one
    // wins and only the left arrow stays.
    if (number != min && number != max) {
        set_shown(leftButton, true);
        set_shown(rightButton, true);
    }
    if (number == min) {
        set_shown(leftButton, false);
        set_shown(rightButton, true);
    }
    if (number == max) {
        set_shown(rightButton, false);
        set_shown(leftButton, true);
    }
}

// Starts from unlocked and locks again on a zero ownership key, so an index without a key ends up
// unlocked. The range test also bounds the VehicleOwned lookup.
void VehicleSelection::setLocks() {
    set_shown(buyBtn, false);
    set_shown(lockedImage, false);
    isLocked = false;
    if (activeObjectIdx >= 0 && activeObjectIdx < k_keyed_vehicles) {
        if (keys::get(keys::VehicleOwned[static_cast<std::size_t>(activeObjectIdx)]) == 0) {
            set_shown(buyBtn, true);
            set_shown(lockedImage, true);
            isLocked = true;
        }
    }
}

void VehicleSelection::NextBtnFun() {
    playClickSound();
    // A locked vehicle stops here, before the models are hidden and the sequence starts, so the
    // garage stays up behind the dialog.
    if (isLocked) {
        showDialogs();
        return;
    }
    for (int i = 0; i <= activeObjectIdx; ++i) {
        if (engine::GameObject* model = element(vehicles, i)) {
            model->set_active(false);
        }
    }
    if (engine::GameObject* entry = element(vehicleList, activeObjectIdx)) {
        entry->set_active(false);
    }
    set_shown(loading, true);
    start_sequence(waitforNext11());
}

engine::Sequence VehicleSelection::waitforNext11() {
    co_await engine::wait_seconds(k_swap_delay);
    // One step: hiding this controller's own object (fourth) ends the
    // sequence only at its next wait, so the mode selection is shown too.
    set_shown(loading, false);
    // Vehicle counts from 1 and texture from 0, so index 2 is stored as 3 and 2. Both are written
    // before the level selection is shown, so code that wakes with it reads the new choice.
    keys::set(keys::Vehicle, activeObjectIdx + 1);
    keys::set(keys::texture, activeObjectIdx);
    set_shown(vehicleSelectionScript, false);
    set_shown(LevelSelectionScript, true);
    set_shown(vehcicleselectionPanel, false);
    set_shown(LevelSelectionPanel, true);
}

// There is no lock test: going back with an unowned vehicle on show is allowed, and the Vehicle
// key is not written on this path.
void VehicleSelection::BackButtonFun() {
    playClickSound();
    show_interstitial();
    set_shown(loading, true);
    start_sequence(waitforback());
}

engine::Sequence VehicleSelection::waitforback() {
    co_await engine::wait_seconds(k_swap_delay);
    // The shown model and entry stay as they are, so the garage opens on
    // the same vehicle next time.
    set_shown(vehcicleselectionPanel, false);
    set_shown(mainMenuScript, true);
    // Hides this controller's own object midway, as waitforNext11() does; no wait follows, so the
    // main menu panel and the loading object are still handled.
    set_shown(vehicleSelectionScript, false);
    set_shown(LevelSelectionScript, false);
    set_shown(mainMenuPanel, true);
    set_shown(loading, false);
}

// Puts the target two units above this object along y and leaves its rotation alone.
void VehicleSelection::ResetPosition() {
    if (engine::Transform* t = target.get()) {
        t->set_position(transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
    }
}

// The strings are the lookup names: renaming a C++ member does not change them, while editing one
// breaks whatever looks the member up by it.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<VehicleSelection>& r) {
    r.field("totalEarningTxt", &VehicleSelection::totalEarningTxt);
    r.field("vehiclepricetxt", &VehicleSelection::vehiclepricetxt);
    r.field("lockedImage", &VehicleSelection::lockedImage);
    r.field("buyBtn", &VehicleSelection::buyBtn);
    r.field("rightButton", &VehicleSelection::rightButton);
    r.field("leftButton", &VehicleSelection::leftButton);
    r.field("vehicleList", &VehicleSelection::vehicleList);
    r.field("vehicles", &VehicleSelection::vehicles);
    r.field("vehicleprice", &VehicleSelection::vehicleprice);
    r.field("Vehicle2Price", &VehicleSelection::Vehicle2Price);
    r.field("Vehicle3Price", &VehicleSelection::Vehicle3Price);
    r.field("Vehicle4Price", &VehicleSelection::Vehicle4Price);
    r.field("Vehicle5Price", &VehicleSelection::Vehicle5Price);
    r.field("Vehicle6Price", &VehicleSelection::Vehicle6Price);
    r.field("Vehicle7Price", &VehicleSelection::Vehicle7Price);
    r.field("unlockDialog", &VehicleSelection::unlockDialog);
    r.field("insuficientCash", &VehicleSelection::insuficientCash);
    r.field("vehcicleselectionPanel", &VehicleSelection::vehcicleselectionPanel);
    r.field("vehicleSelectionScript", &VehicleSelection::vehicleSelectionScript);
    r.field("mainMenuPanel", &VehicleSelection::mainMenuPanel);
    r.field("mainMenuScript", &VehicleSelection::mainMenuScript);
    r.field("LevelSelectionPanel", &VehicleSelection::LevelSelectionPanel);
    r.field("LevelSelectionScript", &VehicleSelection::LevelSelectionScript);
    r.field("loading", &VehicleSelection::loading);
    r.field("activeObjectIdx", &VehicleSelection::activeObjectIdx);
    r.field("target", &VehicleSelection::target);
    r.op("LeftFun", &VehicleSelection::LeftFun);
    r.op("RightFun", &VehicleSelection::RightFun);
    r.op("NextBtnFun", &VehicleSelection::NextBtnFun);
    r.op("BackButtonFun", &VehicleSelection::BackButtonFun);
    r.op("ResetPosition", &VehicleSelection::ResetPosition);
    r.op("playClickSound", &VehicleSelection::playClickSound);
    r.op("SettingsClickSound", &VehicleSelection::SettingsClickSound);
    r.op("setLocks", &VehicleSelection::setLocks);
    r.op("showDialogs", &VehicleSelection::showDialogs);
    r.op("UnlockYesFun", &VehicleSelection::UnlockYesFun);
    r.op("unlockFunction", &VehicleSelection::unlockFunction);
    r.op("UnlockNoBtn", &VehicleSelection::UnlockNoBtn);
    r.op("CashOKBtnFun", &VehicleSelection::CashOKBtnFun);
    r.op("showAd", &VehicleSelection::showAd);
    r.op("Givereward", &VehicleSelection::Givereward);
}

}  // namespace game
