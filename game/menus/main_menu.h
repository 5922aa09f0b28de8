#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"

namespace game {

// The first interactive screen of the menu scene. It keeps the display
// awake, asks for the menu's banner, puts the game back to normal speed,
// leads to the garage on Play, asks before quitting when the back key is
// held, and opens the four outbound links.
class MainMenu : public engine::Behaviour {
  public:
    // Seconds of game time from Play to the garage.
    static constexpr double k_garage_delay = 3.5;

    // Set in the scene.
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> VehicleSelction;         // the garage panel
    engine::Ref<engine::GameObject> vehicleselectionscript;  // carries the garage controller
    engine::Ref<engine::GameObject> MainMenupanel;
    engine::Ref<engine::GameObject> mainmenuscript;  // carries this controller
    engine::AudioClipPtr click;
    engine::Ref<engine::GameObject> exitdialoge;
    // The settings panel over the menu: the back key held there is the
    // panel's, and asks nothing about quitting.
    engine::Ref<engine::GameObject> settingsPanel;
    // The four links, configuration supplied with the content.
    std::string storePageLink;
    std::string developerPageLink;
    std::string promotedGameLink;
    std::string socialPageLink;

    void awake() override;
    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    void playClickSound();
    void Play();
    void RateUsButton();
    void MoreAppsButton();
    void inhouse();
    void facebook();
    void ExitDialogYesButton();
    void ExitDialogNoButton();

  private:
    engine::Sequence ShowGarageAfterDelay();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<MainMenu>& r);

}  // namespace game
