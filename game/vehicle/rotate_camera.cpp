/*
 * Turns the object by a time-scaled step per update, while the length of a sway is counted in
 * frames and so varies with the frame rate.
 */
#include "game/vehicle/rotate_camera.h"

#include "engine/app/services.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<rotateCamera>& r) {
    r.field("turnSpeed", &rotateCamera::turnSpeed);
    r.field("count", &rotateCamera::count);
    r.field("maxCount", &rotateCamera::maxCount);
    r.field("left", &rotateCamera::left);
}

void rotateCamera::update() {
    const float step = turnSpeed * engine::time().delta_time();
    float turn = 0.0f;
    // With maxCount 2 and left false the steps run -, -, then +, +, +, then -, -, -.
    if (count < maxCount) {
        turn = left ? step : -step;
        ++count;
    } else {
        turn = left ? -step : step;
        left = !left;
        count = 0;
    }
    transform().rotate({0.0f, turn, 0.0f});
}

}  // namespace game
