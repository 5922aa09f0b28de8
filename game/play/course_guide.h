#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/course_route.h"

namespace game {

class LevelClock;

// The HUD's guidance while a level runs: a chevron that points, as seen
// from the camera, the way the road goes a little ahead (along the level's
// route of checkpoints, further at speed; never at the corner point of a
// bend, which from the inside lies on the side opposite the turn); a bar
// and a line saying how far the finish still is; and a speedometer. It reads the level's record and
// the vehicle through the level clock's controller, and draws with UI
// elements the scene made: the chevron's dots are placed every frame on a
// turned chevron shape, the texts change only when their figures do.
class CourseGuide final : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::late_update; }
    // The checkpoint shown as next is the first at least this far ahead
    // along the course, so close slalom gates do not flicker past.
    static constexpr float k_min_ahead = 15.0f;  // metres
    // How far along the route the chevron looks: about a second and a bit
    // of driving, the time a person needs to start a turn it announces.
    static constexpr float k_look_ahead = 12.0f;       // metres at a standstill
    static constexpr float k_look_per_speed = 0.6f;    // metres more per m/s
    static constexpr float k_look_ahead_most = 40.0f;  // metres
    // Within this of the route's line (every course is 10 m wide or more)
    // the chevron shows only the road's way; further off, it also turns
    // back toward the road.
    static constexpr float k_route_slack = 4.0f;  // metres

    engine::Ref<LevelClock> clock;
    engine::Ref<engine::Transform> viewer;                // the camera the player looks through
    std::vector<engine::Ref<engine::Image>> chevronDots;  // apex first, then the arms
    engine::Rect chevronArea{900.0f, 120.0f, 120.0f, 120.0f};
    engine::Ref<engine::Image> progressFill;  // its rect's width shows the fraction
    engine::Rect progressArea{760.0f, 36.0f, 400.0f, 22.0f};
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> speedText;
    // State, visible to scripts and the inspector.
    float progress = 0.0f;      // 0 at the start, 1 at the finish
    float toFinish = 0.0f;      // metres along the course
    float speedKmh = 0.0f;      // the vehicle's speed
    float pointerAngle = 0.0f;  // degrees, 0 straight ahead on screen, positive to the right
    int nextCheckpoint = 0;     // 1-based among the checkpoints, count + 1 for the finish

    void late_update() override;

    // Where the dot `index` of `count` sits, in a chevron of half-width
    // `size` pointing `angle_degrees` (0 up the screen, positive to the
    // right), relative to the chevron's middle. Dot 0 is the tip.
    static glm::vec2 dot_offset(int index, int count, float size, float angle_degrees);

  private:
    // The same, with the turn's cosine and sine worked out once for all dots.
    static glm::vec2 dot_offset(int index, int count, float size, float cos_a, float sin_a);
    bool find_route();
    void place_chevron(float angle_degrees);
    void show_figures();

    CourseRoute route_;
    CourseRoute::Cursor cursor_;  // the route is searched near the last answer
    engine::Ref<engine::Transform> vehicle_;
    engine::Ref<engine::Rigidbody> body_;
    bool looked_up_ = false;
    int shown_metres_ = -1;
    int shown_kmh_ = -1;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<CourseGuide>& r);

}  // namespace game
