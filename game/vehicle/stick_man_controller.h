#pragma once

#include "engine/animation/animation_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace game {

// Walks a figure with a rigid body from five keyboard keys (the engine's own
// keys, not the touch controls): it sets the horizontal velocity outright
// every frame, keeps the vertical one so gravity and falls still act, turns
// the figure about its vertical axis and tells the animation controller how
// fast it walks ("Speed", negative backwards).
class StickManController : public engine::Behaviour {
  public:
    static constexpr const char* k_speed_parameter = "Speed";
    static constexpr float k_slow_share = 3.0f;  // the slow key walks at a third of the speed

    int Forward = engine::key::up_arrow;
    int Backward = engine::key::down_arrow;
    int Left = engine::key::left_arrow;
    int Right = engine::key::right_arrow;
    int Slow = engine::key::right_shift;
    float TurnSpeed = 360.0f;  // degrees per second
    float MoveSpeed = 10.0f;   // world units per second
    engine::Ref<engine::Rigidbody> Physic;
    engine::Ref<engine::AnimationController> Animation;

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<StickManController>& r);

// The walker's parameter, readable at the end of a path that reaches its
// animation controller (StickManController.Animation.Speed). Adds it once
// however often it is called.
void add_walker_properties();

}  // namespace game
