#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace game {

// A driver that plays as a person at a keyboard does: it only decides
// which of Up, Down, Left and Right to hold, each press and each release
// lasting at least MinPress seconds; it answers what it saw Reaction
// seconds ago (and, as a player does, expects the vehicle to have gone on
// meanwhile as it was going); and it knows of the course only what the
// chase camera shows ahead: the route's points within SightDistance in
// front of the vehicle. It presses no key itself: whoever runs it (the
// drive-mode plug-in) copies `keys()` onto the keyboard the game reads, so
// its presses take the player's whole path, keyboard layer and handling
// included.
//
// Which point is next and where the line runs come from a RouteFollower,
// as for the autopilot. Steering aims at a point on the route ahead
// (further at speed, never past what it sees), Right or
// Left held while the bearing to it is past a dead band. Up is held below
// the speed wanted for the sharpest bend in sight, Down brakes well above
// it. Held against something, it backs off and tries again.
class KeyPilot : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    enum Key { up = 0, down, left, right, recover, key_count };

    std::vector<glm::vec3> Route;  // the points to pass; the last is the finish
    float Reaction = 0.25f;        // seconds from seeing to pressing
    float MinPress = 0.1f;         // seconds a key stays pressed or released at least
    float SightDistance = 70.0f;   // metres of course the camera shows ahead
    float SightHalfAngle = 70.0f;  // degrees either side of the heading
    float CruiseSpeed = 15.0f;     // m/s on a straight
    float CornerSpeed = 7.0f;      // at a right-angle bend
    float SteerDeadBand = 4.0f;    // degrees of bearing left unanswered
    float ReachRadius = 6.0f;
    int Slips = 0;            // recoveries it asks for, on the longest legs
    float SlipShort = 11.0f;  // metres before the leg's end: outside a recovery's 9 m reach

    int Target = 0;
    bool Arrived = false;
    int Recoveries = 0;          // times it backed off from being stuck
    int Slipped = 0;             // the slips it has made
    float MovingSince = -1.0f;   // game time it first moved (the start hold is over)
    bool CrossedFinish = false;  // the vehicle went through a trigger tagged "FinishLine"

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;

    const std::array<bool, key_count>& keys() const { return held_; }

  private:
    struct Seen {
        float time;
        glm::vec3 position;
        glm::vec3 velocity;
        float heading;   // radians, +z toward +x
        float yaw_rate;  // radians per second
    };
    void want(Key k, bool on, float now);
    bool in_sight(glm::vec3 from, float heading, glm::vec3 point) const;
    // Chooses the route points that end the Slips longest legs.
    void choose_slips(glm::vec3 from);
    // Presses R on the way to a slip point; true while the press lasts.
    bool slip(glm::vec3 at, float now);

    engine::Ref<engine::Rigidbody> body_;
    std::vector<Seen> seen_;  // a ring of the last second's looks
    std::size_t next_seen_ = 0;
    std::array<bool, key_count> held_{};
    std::array<float, key_count> changed_at_{};
    float stuck_time_ = 0.0f;
    float reverse_until_ = -1.0f;
    bool reverse_right_ = false;
    std::vector<int> slip_before_;  // route indices, in the order they come
    bool slips_chosen_ = false;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<KeyPilot>& r);

}  // namespace game
