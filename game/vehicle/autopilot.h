#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/attachment.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace game {

// Drives the vehicle it sits on along a route of points to the last one,
// through the same input axes a player's controls set ("Vertical",
// "Horizontal" and the handbrake key): it is one more input source, polled
// last, so the drive controller cannot tell it from a player. It never moves
// the vehicle itself and adds no force.
//
// Steering follows a point some way ahead on the route (further at speed);
// the speed it aims for drops before sharp bends. Which point is next and
// where the line runs come from a RouteFollower, as for the key pilot. When the vehicle stands
// still against something for a while it backs off and tries again.
class Autopilot : public engine::Behaviour, public engine::InputSource {
  public:
    // The points to pass in order; the last is the goal (the finish line).
    std::vector<glm::vec3> Route;
    float CruiseSpeed = 13.0f;        // metres per second on a straight
    float CornerSpeed = 7.0f;         // at a right-angle bend
    float SteeringAngle = 30.0f;      // the vehicle's full steering lock, degrees
    float ReachRadius = 5.0f;         // a point counts as passed this close
    float LookAhead = 5.0f;           // metres ahead of the vehicle at standstill
    float LookAheadPerSpeed = 0.45f;  // further ahead per metre per second

    // Where along the route it is: the index of the point it drives toward.
    int Target = 0;
    bool Arrived = false;        // within ReachRadius of the goal
    int Recoveries = 0;          // times it backed off an obstacle
    bool CrossedFinish = false;  // the vehicle went through a trigger tagged "FinishLine"

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void on_trigger_enter(engine::Collider& other) override;

    // engine::InputSource: the frame's input phase.
    void poll(engine::Input& input) override;

    // The steering and throttle it would set now (-1 ... 1 each).
    glm::vec2 decide(float dt);

  private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Attachment input_source_;  // this, as an input source while enabled
    float stuck_time_ = 0.0f;
    float reverse_time_ = 0.0f;
    float reverse_steer_ = 0.0f;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<Autopilot>& r);

}  // namespace game
