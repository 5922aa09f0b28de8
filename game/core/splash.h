#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// The splash screen's controller: while it is on screen the ad manager
// loads the run's first interstitial and rewarded ad; then the main menu
// follows.
class splash : public engine::Behaviour {
  public:
    // Seconds of game time from the splash's first frame to the menu's load.
    static constexpr double k_menu_delay = 2.5;

    void start() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<splash>& r);

}  // namespace game
