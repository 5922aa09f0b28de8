#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/key_code.h"
#include "engine/reflect/registry.h"

namespace game {

// The quick-retry key of a screen that can play the level again (gameplay,
// results, wreck): one press of `retryKey` raises `onRetry` once, which the
// scene binds to that screen's own restart (the level controller's
// `restart`, the results screen's `Restart`, the wreck screen's way back
// into the level). The controller's Retry button (X unless the player
// rebound it) presses the same key (see the touch-controls layer). Held or pressed again while the
// first retry is on its way, it does nothing more: one retry starts one load.
class QuickRetry final : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    static constexpr int k_default_key = engine::key::backspace;

    // The wait before the level loads again, as the level controller's
    // restart waits.
    static constexpr double k_leave_delay = 2.0;

    int retryKey = k_default_key;
    engine::Event<> onRetry;
    // The screen's loading panel, for RetryLastLevel.
    engine::Ref<engine::GameObject> loading;
    bool fired = false;  // visible to scripts and the inspector

    void update() override;

    // For a screen with no level controller (the wreck screen): plays the
    // level last started again the way the controller's restart does: an
    // interstitial, the loading panel, and the gameplay scene of that
    // level's mode after the same wait. The chosen level keys are left as
    // they are, so the same level loads. With no level started yet (or a
    // value no gameplay scene has) it logs why and stays.
    void RetryLastLevel();

    // The gameplay scene RetryLastLevel would load: the one "LastGameplay"
    // names when it names a gameplay scene, else "". Every level start
    // writes that key, so it is the level that wrecked when a wreck led
    // here, and the last level played when the screen is loaded by hand.
    static std::string last_level_scene();

  private:
    bool leaving_ = false;  // a retry load is on its way
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<QuickRetry>& r);

}  // namespace game
