#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"

namespace game {

// The mode selection screen of the menu scene, after the garage: the night
// or the snow course set, or back to the garage. It stores nothing; the
// scene it loads implies the mode.
class ModSclection : public engine::Behaviour {
  public:
    // Seconds of game time from a press to its action.
    static constexpr double k_delay = 2.0;

    // Set in the scene.
    engine::Ref<engine::GameObject> VehicelSelctionPanel;
    engine::Ref<engine::GameObject> VehicelSelctionScript;
    engine::Ref<engine::GameObject> ModSelectionPanel;
    engine::Ref<engine::GameObject> ModSelectionScript;
    engine::Ref<engine::GameObject> Loading;
    engine::AudioClipPtr click;

    void NightMod();
    void SnowMod();
    void BackButton();
    void playClickSound();

  private:
    engine::Sequence ActiveNightMod();
    engine::Sequence ActiveSnowMod();
    engine::Sequence ActiveBack();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<ModSclection>& r);

}  // namespace game
