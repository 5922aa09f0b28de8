/*
 * Replays a level's saved run as a body moving beside the player. start() decodes the ghost file
 * and sets loaded and shows the body only if that succeeds. From then on update() adds up frame
 * time, and place() turns the total into a pose through GhostTrack::pose_at().
 */
#include "game/progress/ghost_car.h"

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

// The body is hidden before the checks, so each early return below leaves no ghost on screen.
void GhostCar::start() {
    if (engine::GameObject* b = body.get()) {
        b->set_active(false);
    }
    LevelController* c = controller.get();
    if (!c || keys::get(run_keys::GhostOff) == 1) {
        return;
    }
    const PlayTwin& twin = c->twin();
    const std::string level =
        std::string(twin.template_prefix) + std::to_string(keys::get(twin.level_key));
    const std::string name = GhostTrack::file_name(level);
    const auto bytes = engine::files().read(name);
    if (!bytes) {
        return;  // never finished, or never saved: nothing to race
    }
    std::string why;
    auto track = GhostTrack::decode(*bytes, level, &why);
    if (!track) {
        engine::log_info("Ghost: " + name + " ignored: " + why);
        return;
    }
    track_ = std::move(*track);
    ghostTime = track_.time_ms;
    loaded = true;
    engine::log_info("Ghost: racing " + name + " (" + best_times::format(ghostTime) + ")");
    place(0.0f);
    if (engine::GameObject* b = body.get()) {
        b->set_active(true);
    }
}

void GhostCar::place(float seconds) {
    const GhostTrack::Sample pose = track_.pose_at(seconds);
    transform().set_world_pose(pose.position, pose.rotation);
    // Straight-line distance from the first sample, not the length driven; it relies on decode()
    // refusing a track with no samples.
    distance = glm::distance(pose.position, track_.samples.front().position);
}

void GhostCar::update() {
    LevelController* c = controller.get();
    const StartCountdown* count = countdown.get();
    // A missing countdown counts as started. Once the level has ended the clock stops, so the
    // ghost freezes where it is.
    if (!loaded || !c || c->ended() || (count && !count->started())) {
        return;
    }
    elapsed += engine::time().delta_time();
    place(elapsed);
    // pose_at() holds the last sample past the end, which makes the wait. A track of 401 samples
    // lasts 40 s, so the body goes once elapsed passes 41.5 s.
    if (elapsed > track_.duration() + k_linger) {
        loaded = false;
        if (engine::GameObject* b = body.get()) {
            b->set_active(false);
        }
    }
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<GhostCar>& r) {
    r.field("controller", &GhostCar::controller);
    r.field("countdown", &GhostCar::countdown);
    r.field("body", &GhostCar::body);
    r.field("loaded", &GhostCar::loaded);
    r.field("elapsed", &GhostCar::elapsed);
    r.field("ghostTime", &GhostCar::ghostTime);
    r.field("distance", &GhostCar::distance);
}

}  // namespace game
