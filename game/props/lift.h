#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"
#include "engine/sequence/sequence.h"

namespace game {

// A platform that rises straight up by `LiftHeight` and comes back down on
// request, in a fixed number of frames: each frame of a move advances it by
// 0.01 of the path whatever the frame time or time scale, so a paused game
// still finishes a move and a slow machine sees the same frames. A request
// that arrives while a move is under way is dropped, never queued: the lift
// never reverses half-way.
//
// Content binds `LiftUp` / `LiftDown` to something in the course (a pressure
// plate, a button); the game calls neither.
class Lift : public engine::Behaviour {
  public:
    // Fraction of the path covered each frame of a move.
    static constexpr float k_step = 0.01f;

    float LiftHeight = 0.0f;  // world units along world up

    void start() override;
    void LiftUp();
    void LiftDown();

    // State, written only by the lift itself; public so the inspector and
    // scripts can read it.
    bool Lifting = false;  // a move is under way
    bool IsUp = false;     // at, or moving to, the upper position
    glm::vec3 DownPosition{0.0f};
    glm::vec3 UpPosition{0.0f};

  private:
    engine::Sequence Move(glm::vec3 From, glm::vec3 To);
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<Lift>& r);

}  // namespace game
