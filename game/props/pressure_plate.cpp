#include "game/props/pressure_plate.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<PressurePlate>& r) {
    r.field("Once", &PressurePlate::Once);
    r.field("Presses", &PressurePlate::Presses);
}

void PressurePlate::Press() {
    if (Once && Presses > 0) {
        return;
    }
    ++Presses;
    onPressed.invoke();
}

void PressurePlate::on_trigger_enter(engine::Collider& other) {
    // The vehicle's tag is on its root; its colliders may sit on children.
    for (const engine::GameObject* o = &other.game_object(); o; o = o->parent()) {
        if (o->compare_tag("Player")) {
            Press();
            return;
        }
    }
}

}  // namespace game
