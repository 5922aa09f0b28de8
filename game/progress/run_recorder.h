#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"
#include "game/play/start_countdown.h"
#include "game/progress/ghost_track.h"

namespace game {

// Beside the level controller in a gameplay scene: samples the player's
// vehicle at the ghost's fixed rate from the start, and when the controller
// reports a completion, records the run (best time, last run) and keeps the
// recording as the level's ghost when it is a new best, or when the level
// has no usable ghost yet (none, or a damaged or foreign file), or when the
// run beat the ghost on the shelf (whose own time may be slower than the
// best when an earlier save failed). The first frame also notes the
// gameplay scene, for the wreck screen's retry.
//
// The recording's room is set aside at start from the level's time limit,
// so the frame never allocates; a run longer than that keeps its time but
// leaves the ghost as it was.
class RunRecorder final : public engine::Behaviour {
  public:
    engine::Ref<LevelController> controller;
    // The level's 3-2-1-GO: the run, like the level clock, starts at GO.
    engine::Ref<StartCountdown> countdown;
    // State, visible to scripts and the inspector.
    float elapsed = 0.0f;  // seconds of game time the run has lasted
    int samples = 0;       // poses recorded so far
    int lastRunMs = 0;     // the completed run's time, 0 before
    bool newBest = false;
    bool ghostSaved = false;

    void start() override;
    void update() override;
    void late_update() override;

    const GhostTrack& track() const { return track_; }

  private:
    void sample(const engine::Transform& vehicle);
    void finish(LevelController& c);

    GhostTrack track_;
    float next_sample_ = 0.0f;
    int shelf_ghost_ms_ = 0;  // the usable ghost's time on the shelf, 0 for none
    int level_ = 0;
    bool overflowed_ = false;
    bool done_ = false;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<RunRecorder>& r);

}  // namespace game
