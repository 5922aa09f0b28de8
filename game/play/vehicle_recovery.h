#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

#include "engine/core/ref.h"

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
    // A checkpoint's place on the ground as last read, and the transform
    // and revision it was read from: while both hold, the place is exactly
    // what reading it again would give, without composing it every frame.
    struct Mark {
        const engine::Transform* from = nullptr;
        std::uint32_t revision = 0;
        glm::vec2 ground{0.0f};  // x, z
    };

    void put_back();
    void press_plates_behind(const LevelInfo& level) const;
    // The checkpoint's ground place, read again only when it may have moved.
    glm::vec2 ground_of(std::size_t index, const engine::Transform& checkpoint);

    float upside_down_ = 0.0f;
    float fade_time_ = 0.0f;
    bool put_ = false;
    glm::vec3 start_{0.0f, 1.0f, 0.0f};
    float start_yaw_ = 0.0f;
    std::vector<Mark> marks_;  // one per checkpoint of marks_level_
    const LevelInfo* marks_level_ = nullptr;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<VehicleRecovery>& r);

}  // namespace game
