/*
 * Each update works out the rotation afresh from the clock and both anchors' current rotations, so
 * no progress is stored.
 */
#include "game/vehicle/lerpcamera.h"

#include "engine/app/services.h"
#include "engine/math/math.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<lerpcamera>& r) {
    r.field("from", &lerpcamera::from);
    r.field("to", &lerpcamera::to);
    r.field("speed", &lerpcamera::speed);
}

namespace {

// Normalised linear interpolation the short way round.
glm::quat nlerp(glm::quat a, glm::quat b, float t) {
    // b and -b are the same rotation; without the flip, nearly opposite values would cancel near t
    // = 0.5.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    return glm::normalize(a * (1.0f - t) + b * t);
}

}  // namespace

void lerpcamera::update() {
    const engine::Transform* start = from.get();
    const engine::Transform* end = to.get();
    if (!start || !end) {
        return;
    }
    // At speed 0.1, 5 s gives t = 0.5; from 10 s the clamp holds 1.
    const float t = engine::math::clamp01(engine::time().since_start() * speed);
    transform().set_rotation(nlerp(start->rotation(), end->rotation(), t));
}

}  // namespace game
