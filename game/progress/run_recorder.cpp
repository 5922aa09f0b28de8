/*
 * Records the player's run and saves it as the level's ghost when it deserves the place. start()
 * sets the track's name and room and reads the time of the ghost already stored; update() then
 * samples poses while the level runs. Once the controller has ended, late_update() acts a single
 * time and calls finish() only for a completed level. done_ closes both per-frame methods.
 */
#include "game/progress/run_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/store/file_shelf.h"
#include "engine/time/time.h"
#include "game/core/progress_keys.h"
#include "game/play/start_countdown.h"
#include "game/progress/best_times.h"
#include "game/progress/run_keys.h"

namespace game {

namespace {
// Room for a level without a limit: ten minutes.
constexpr float k_unlimited_room = 600.0f;
}  // namespace

void RunRecorder::start() {
    LevelController* c = controller.get();
    if (!c) {
        engine::log_error("RunRecorder: no level controller; the run is not recorded");
        done_ = true;
        return;
    }
    const PlayTwin& twin = c->twin();
    keys::set(run_keys::LastGameplay, twin.gameplay_scene);
    level_ = keys::get(twin.level_key);
    track_.level = std::string(twin.template_prefix) + std::to_string(level_);
    // Only a note in the file (the ghost's shape is one for all); kept in
    // the range the reader accepts whatever the store holds.
    track_.vehicle = std::clamp(keys::get(keys::Vehicle), 1, 64);

    float limit = k_unlimited_room;
    if (level_ >= 1 && level_ <= static_cast<int>(c->levels.size())) {
        const float t = c->levels[static_cast<std::size_t>(level_ - 1)].levelTime;
        if (std::isfinite(t) && t > 0.0f) {
            limit = t;
        }
    }
    // Eight spare samples on top of the limit: 60 s gives 600 + 8 = 608.
    const float room = std::ceil(limit / GhostTrack::k_sample_interval) + 8.0f;
    // Capped while still a float, so a huge time limit cannot overflow the cast or the
    // reservation.
    track_.samples.reserve(
        static_cast<std::size_t>(std::fmin(room, static_cast<float>(GhostTrack::k_max_samples))));

    if (const auto bytes = engine::files().read(GhostTrack::file_name(track_.level))) {
        // A file that fails to decode, or names another level, leaves the time at 0, which
        // finish() takes as no ghost to beat.
        if (const auto shelf = GhostTrack::decode(*bytes, track_.level, nullptr)) {
            shelf_ghost_ms_ = shelf->time_ms > 0 ? shelf->time_ms : 0;
        }
    }
}

void RunRecorder::sample(const engine::Transform& vehicle) {
    // The reserved capacity is the limit, so push_back never reallocates during play. A full track
    // only sets the flag; the poses already taken stay.
    if (track_.samples.size() >= track_.samples.capacity()) {
        overflowed_ = true;
        return;
    }
    track_.samples.push_back({vehicle.position(), vehicle.rotation()});
    samples = static_cast<int>(track_.samples.size());
}

void RunRecorder::update() {
    LevelController* c = controller.get();
    if (done_ || !c || c->ended()) {
        return;
    }
    const engine::Transform* vehicle = c->target.get();
    const StartCountdown* count = countdown.get();
    if (!vehicle || (count && !count->started())) {
        return;
    }
    elapsed += engine::time().delta_time();
    // The ghost's clock runs as the level clock does: sample k is the pose
    // of the first frame at which k intervals have passed.
    while (!overflowed_ && elapsed >= next_sample_) {
        // A slow frame can owe several samples: if elapsed jumps from 0.08 to 0.31, those for 0.1,
        // 0.2 and 0.3 all get the current pose. Skipping them would make the replay run ahead of
        // the real run.
        sample(*vehicle);
        // Derived from the count instead of adding 0.1 each time, so rounding errors do not pile
        // up. When the track is full the count stands still, and overflowed_ is what ends the
        // loop.
        next_sample_ = static_cast<float>(track_.samples.size()) * GhostTrack::k_sample_interval;
    }
}

void RunRecorder::late_update() {
    LevelController* c = controller.get();
    if (done_ || !c || !c->ended()) {
        return;
    }
    // Set before the outcome is looked at, so a failed run is closed too and a completion is
    // recorded once.
    done_ = true;
    if (keys::get(c->twin().outcome_key) == c->twin().complete) {
        finish(*c);
    }
}

void RunRecorder::finish(LevelController& c) {
    const best_times::RunRecord run = best_times::record_completion(c.twin(), level_, c.mytime);
    lastRunMs = run.time_ms;
    newBest = run.new_best;
    if (run.time_ms == 0 || track_.samples.empty()) {
        return;
    }
    // The best time is already stored by now; only the ghost is given up, as a cut recording would
    // stop before the finish.
    if (overflowed_) {
        engine::log_info("Ghost: the run outlasted its recording; the ghost of " + track_.level +
                         " stays as it was");
        return;
    }
    // Say the best is 42 000 ms but the stored ghost took 45 000 because a save failed: a run of
    // 43 000 is no best, yet it replaces the ghost. An equal time does not.
    const bool keep = run.new_best || shelf_ghost_ms_ == 0 || run.time_ms < shelf_ghost_ms_;
    if (!keep) {
        return;
    }
    track_.time_ms = run.time_ms;
    const std::string name = GhostTrack::file_name(track_.level);
    if (engine::files().write(name, track_.encode())) {
        ghostSaved = true;
        engine::log_info("Ghost: saved " + name + " (" + best_times::format(run.time_ms) + ")");
    } else {
        engine::log_error("Ghost: could not save " + name + "; the last ghost stays");
    }
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<RunRecorder>& r) {
    r.field("controller", &RunRecorder::controller);
    r.field("countdown", &RunRecorder::countdown);
    r.field("elapsed", &RunRecorder::elapsed);
    r.field("samples", &RunRecorder::samples);
    r.field("lastRunMs", &RunRecorder::lastRunMs);
    r.field("newBest", &RunRecorder::newBest);
    r.field("ghostSaved", &RunRecorder::ghostSaved);
}

}  // namespace game
