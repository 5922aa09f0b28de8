#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"

namespace game {

// A development behaviour for the engine's own scenario scripts: it counts
// frames, mirrors input into fields, arms a timed switch and answers a
// button, so scripts can prove the frame, sequences, input and UI wiring
// against the real executable.
class DevProbe : public engine::Behaviour {
  public:
    // Set in the scene.
    engine::Ref<engine::GameObject> target;  // hidden by the timed switch
    float delay = 1.0f;                      // seconds of game time before the switch
    engine::AudioClipPtr clickSound;
    std::vector<engine::Ref<engine::GameObject>> buttons;  // buttons bound to Press

    // Observed state.
    int updates = 0;
    int presses = 0;
    float vertical = 0.0f;
    bool handbrake = false;
    std::string label = "idle";

    void awake() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
    void on_destroy() override;

    // Operations.
    void Arm();
    void Press();
    void Rename(std::string text);

    static DevProbe* instance;

  private:
    engine::Sequence switch_after_delay();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<DevProbe>& r);

}  // namespace game
