// The garage's buying side: the offer test, the purchase, and the cash a
// rewarded video pays. The balance is "TotalEarning", read from the store
// at every test; ownership is "Vehicle2" … "Vehicle7".
#include <string>

#include "engine/app/services.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/progress_keys.h"
#include "game/menus/menu_steps.h"
#include "game/menus/vehicle_selection.h"

namespace game {

using menus::set_shown;

int VehicleSelection::charged_price(int index) const {
    switch (index) {
        case 1:
            return Vehicle2Price;
        case 2:
            return Vehicle3Price;
        case 3:
            return Vehicle4Price;
        case 4:
            return Vehicle5Price;
        case 5:
            return Vehicle6Price;
        case 6:
            return Vehicle7Price;
        default:
            return -1;
    }
}

void VehicleSelection::showDialogs() {
    const int i = activeObjectIdx;
    const int price = charged_price(i);
    // The offer needs cash strictly above the price, although the purchase
    // itself accepts an equal balance.
    if (price >= 0) {
        const int balance = keys::get(keys::TotalEarning);
        const bool owned = keys::get(keys::VehicleOwned[static_cast<std::size_t>(i)]) != 0;
        if (balance > price && !owned) {
            set_shown(unlockDialog, true);
            return;
        }
    }
    set_shown(insuficientCash, true);
}

void VehicleSelection::UnlockYesFun() {
    playClickSound();
    unlockFunction();
    if (engine::Text* t = totalEarningTxt.get()) {
        t->text = " " + std::to_string(keys::get(keys::TotalEarning)) + " $";
    }
    set_shown(unlockDialog, false);
}

void VehicleSelection::unlockFunction() {
    const int i = activeObjectIdx;
    const int price = charged_price(i);
    if (price < 0) {
        return;
    }
    const keys::IntKey owned_key = keys::VehicleOwned[static_cast<std::size_t>(i)];
    // A vehicle already owned is never bought again: a second Yes (a double
    // tap, or a press queued before the dialog hid) would otherwise charge
    // its price a second time for nothing.
    if (keys::get(owned_key) != 0) {
        return;
    }
    if (keys::get(keys::TotalEarning) >= price) {
        keys::set(keys::TotalEarning, keys::get(keys::TotalEarning) - price);
        keys::set(owned_key, 1);
    }
}

void VehicleSelection::UnlockNoBtn() {
    playClickSound();
    set_shown(unlockDialog, false);
}

void VehicleSelection::CashOKBtnFun() {
    playClickSound();
    set_shown(insuficientCash, false);
}

void VehicleSelection::showAd() {
    playClickSound();
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->ShowRewardedAd();
    }
}

void VehicleSelection::Givereward() {
    // The amount the network reports is not used: a video pays a fixed sum.
    keys::set(keys::TotalEarning, keys::get(keys::TotalEarning) + k_reward_cash);
}

}  // namespace game
