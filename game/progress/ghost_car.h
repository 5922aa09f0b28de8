#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"
#include "game/play/start_countdown.h"
#include "game/progress/ghost_track.h"

namespace game {

// The ghost of the level's best run: a see-through vehicle (`body`, built by
// the scene) that drives the recorded run again beside the player, on the
// same clock as the level's. It never touches anything (no collider) and
// is shown only when the player has not turned ghosts off and the level's
// ghost file is usable; a damaged or foreign file is ignored with one log
// line (and is replaced by the next completed run, see RunRecorder). Once
// the recording ends the ghost waits at its finish for a moment and goes.
class GhostCar final : public engine::Behaviour {
  public:
    // How long the ghost stays at its finish after the recording ends.
    static constexpr float k_linger = 1.5f;  // seconds

    engine::Ref<LevelController> controller;
    // The level's 3-2-1-GO: the run, like the level clock, starts at GO.
    engine::Ref<StartCountdown> countdown;
    engine::Ref<engine::GameObject> body;
    // State, visible to scripts and the inspector.
    bool loaded = false;    // a usable ghost is replaying
    float elapsed = 0.0f;   // seconds since the run began
    int ghostTime = 0;      // the replayed run's time, milliseconds
    float distance = 0.0f;  // metres from where the ghost's run started

    void start() override;
    void update() override;

    const GhostTrack& track() const { return track_; }

  private:
    void place(float seconds);

    GhostTrack track_;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<GhostCar>& r);

}  // namespace game
