#pragma once

#include "engine/core/behaviour.h"
#include "engine/event/event.h"
#include "engine/reflect/registry.h"

namespace game {

// A plate in the course that reacts to the player's vehicle rolling onto
// it: it raises `onPressed`, to which the course binds a lift's `LiftUp` or
// a platform's `StartShaking`. Sits on an object with a trigger collider.
//
// A vehicle is several colliders (chassis, cabin), each entering on its own;
// with `Once` the plate answers the first of them and never again, which is
// what a lift or a one-shot start wants.
class PressurePlate : public engine::Behaviour {
  public:
    bool Once = true;
    engine::Event<> onPressed;

    void on_trigger_enter(engine::Collider& other) override;

    // Presses it as the vehicle does (once only, with `Once`); the vehicle
    // recovery's way to press a plate it puts the vehicle beyond.
    void Press();

    int Presses = 0;  // how often onPressed was raised
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<PressurePlate>& r);

}  // namespace game
