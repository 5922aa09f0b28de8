#pragma once

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

#include "engine/core/moved_transforms.h"
#include "engine/core/ref.h"
#include "engine/core/transform_watch.h"

namespace engine {
class Transform;
}

namespace game {

class LevelController;
struct LevelInfo;

// Puts the player's vehicle back on the course instead of ending the level
// on one slip. Sits in the gameplay scene beside the level clock. It keeps
// the last checkpoint of the level's record the vehicle came within
// `checkpointRadius` of (the start before the first), and when the vehicle
//   - drops `offCourseDepth` below the course's ground (it left the strips),
//   - lies on its roof or side for `upsideDownDelay` seconds, or
//   - the player presses R (or the controller's Y, which the keyboard layer
//     turns into R),
// it holds the vehicle where it is (so the level clock's own fall watch never
// sees it sink further), fades out over half of `fadeSeconds`, puts the vehicle upright and at rest
// a little above that checkpoint, facing the next one, and fades back in. The clock runs on all the
// while: a recovery costs the fade and the ground lost. A pressure plate it
// puts the vehicle beyond is pressed then, so the lift or platform ahead
// still comes up. The HUD's RESET button keeps its own rule
// (the controller's ResetCar1, straight up from where the vehicle is).
//
// Which falls still end the level: touching a course object that wrecks the
// run (a "crash" piece, the GameOver handler), and the level clock's own
// watch (below its fallHeight, or upside down for its upsideDownLimit) only
// where there is no recovery or it is told not to watch: the clock hands
// what it sees to a watching recovery, so a long frame that carries the
// vehicle past both lines at once still ends in a recovery. A slip off the
// course or a roll never ends it.
class VehicleRecovery final : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    engine::Ref<LevelController> controller;
    float checkpointRadius = 9.0f;  // metres, on the ground plane
    bool watching = true;           // off: only R and Recover() put the vehicle back
    float offCourseDepth = 1.0f;    // metres below the ground (y = 0), above the clock's fall line
    float upsideDownDelay = 1.5f;   // seconds; the level clock's limit is longer
    float fadeSeconds = 0.6f;       // out and back in, all told
    float liftAbove = 0.8f;         // metres above the checkpoint it is put down at

    // State, for scripts, the inspector and the HUD.
    int lastCheckpoint = -1;  // index into the level's checkPoints; -1 = the start
    int recoveries = 0;
    float fade = 0.0f;  // 0 clear ... 1 black: how far the screen has faded
    bool recovering = false;

    void start() override;
    void update() override;

    // Starts a recovery now (the R key's and the scripts' way in).
    void Recover();

  private:
    // A checkpoint's place on the ground as last read, and a watch on the
    // transform it was read from: the watch files the mark in marks_moved_
    // when the checkpoint moves (a script may move one), so a frame reads
    // again only those, and asks the others nothing.
    struct Mark {
        engine::TransformWatch moved{this};
        glm::vec2 ground{0.0f};  // x, z
    };

    void put_back();
    void press_plates_behind(const LevelInfo& level) const;
    // Marks for every checkpoint of the level, watching none yet.
    void mark_level(const LevelInfo& level);
    // The checkpoint's ground place, read again only when it moved or when
    // the level's record names another transform there.
    glm::vec2 ground_of(Mark& mark, const engine::Transform& checkpoint);

    float upside_down_ = 0.0f;
    float fade_time_ = 0.0f;
    bool put_ = false;
    glm::vec3 start_{0.0f, 1.0f, 0.0f};
    float start_yaw_ = 0.0f;
    // Before the marks, whose watches are filed in it and must stop first.
    engine::MovedTransforms marks_moved_;
    std::unique_ptr<Mark[]> marks_;  // one per checkpoint of marks_level_
    std::size_t marks_count_ = 0;
    std::size_t marks_room_ = 0;
    const LevelInfo* marks_level_ = nullptr;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<VehicleRecovery>& r);

}  // namespace game
