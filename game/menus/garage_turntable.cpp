/*
 * Advances the object's local yaw by frame time, wrapped within a full turn.
 */
#include "game/menus/garage_turntable.h"

#include <cmath>

#include "engine/app/services.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void GarageTurntable::update() {
    glm::vec3 euler = transform().local_euler_angles();
    euler.y = std::fmod(euler.y + degreesPerSecond * engine::time().delta_time(), 360.0f);
    // Pitch and roll are written as zero each frame, so a tilt set elsewhere does not last.
    transform().set_local_euler_angles({0.0f, euler.y, 0.0f});
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<GarageTurntable>& r) {
    r.field("degreesPerSecond", &GarageTurntable::degreesPerSecond);
}

}  // namespace game
