#include "game/menus/main_menu.h"

#include "game/menus/settings_screen.h"

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/ads/ads_plugin_script.h"
#include "game/menus/menu_steps.h"

namespace game {

using menus::set_shown;
using menus::show_interstitial;

void MainMenu::awake() {
    // Global, and it stays so after the menu is left: a phone held still
    // while driving must not dim.
    engine::app().sleep_timeout = engine::Application::k_never_sleep;
}

void MainMenu::start() {
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->RequestBannerTopRight();
    }
    // A level left while paused arrives here at time scale 0; the menu's
    // panel swaps wait in game time and would never finish.
    engine::time().time_scale = 1.0;
}

void MainMenu::update() {
    // Held, not pressed: the dialog comes back every frame the key is down,
    // and only its No button hides it.
    // Asked every frame, so the settings know when the key is let go.
    SettingsScreen* settings =
        settingsPanel ? settingsPanel->get_component<SettingsScreen>() : nullptr;
    const bool settings_key = settings && settings->holds_back_key();
    if (engine::input().get_key(engine::key::escape) && !settings_key) {
        set_shown(exitdialoge, true);
    }
}

void MainMenu::playClickSound() {
    menus::play_on_own_source(*this, click);
}

void MainMenu::Play() {
    show_interstitial();
    playClickSound();
    set_shown(Loading, true);
    start_sequence(ShowGarageAfterDelay());
}

engine::Sequence MainMenu::ShowGarageAfterDelay() {
    co_await engine::wait_seconds(k_garage_delay);
    // One step: hiding this controller's own object (third) ends the
    // sequence only at its next wait, so every change below is made.
    set_shown(VehicleSelction, true);
    set_shown(vehicleselectionscript, true);
    set_shown(mainmenuscript, false);
    set_shown(MainMenupanel, false);
    set_shown(Loading, false);
}

void MainMenu::RateUsButton() {
    playClickSound();
    engine::app().open_url(storePageLink);
}

void MainMenu::MoreAppsButton() {
    playClickSound();
    engine::app().open_url(developerPageLink);
}

void MainMenu::inhouse() {
    engine::app().open_url(promotedGameLink);
}

void MainMenu::facebook() {
    engine::app().open_url(socialPageLink);
}

void MainMenu::ExitDialogYesButton() {
    playClickSound();
    // Every progress write is already committed, so quitting loses nothing.
    engine::app().quit();
}

void MainMenu::ExitDialogNoButton() {
    playClickSound();
    set_shown(exitdialoge, false);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<MainMenu>& r) {
    r.field("Loading", &MainMenu::Loading);
    r.field("VehicleSelction", &MainMenu::VehicleSelction);
    r.field("vehicleselectionscript", &MainMenu::vehicleselectionscript);
    r.field("MainMenupanel", &MainMenu::MainMenupanel);
    r.field("mainmenuscript", &MainMenu::mainmenuscript);
    r.field("exitdialoge", &MainMenu::exitdialoge);
    r.field("settingsPanel", &MainMenu::settingsPanel);
    r.field("storePageLink", &MainMenu::storePageLink);
    r.field("developerPageLink", &MainMenu::developerPageLink);
    r.field("promotedGameLink", &MainMenu::promotedGameLink);
    r.field("socialPageLink", &MainMenu::socialPageLink);
    r.op("playClickSound", &MainMenu::playClickSound);
    r.op("Play", &MainMenu::Play);
    r.op("RateUsButton", &MainMenu::RateUsButton);
    r.op("MoreAppsButton", &MainMenu::MoreAppsButton);
    r.op("inhouse", &MainMenu::inhouse);
    r.op("facebook", &MainMenu::facebook);
    r.op("ExitDialogYesButton", &MainMenu::ExitDialogYesButton);
    r.op("ExitDialogNoButton", &MainMenu::ExitDialogNoButton);
}

}  // namespace game
