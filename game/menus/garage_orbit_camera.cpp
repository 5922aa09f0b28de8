/*
 * Places the camera on a circle around the target once a frame, adds a sine bob to its height and
 * then aims it; without a target the camera and its angle stay as they are.
 */
#include "game/menus/garage_orbit_camera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/app/services.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void GarageOrbitCamera::late_update() {
    engine::Transform* t = target.get();
    if (!t) {
        return;
    }
    // fmod keeps the sign, so at -5 degrees a second the angle runs down from 200 through 0
    // towards -360 and wraps there.
    angle = std::fmod(angle + degreesPerSecond * engine::time().delta_time(), 360.0f);
    const float a = glm::radians(angle);
    // A bob time of zero or less holds the camera at `height` instead of dividing by it.
    const float phase = bobSeconds > 0.0f ? engine::time().since_start() / bobSeconds : 0.0f;
    // With the defaults this swings between 2.8 and 4.0 metres.
    const float h = height + heightSwing * std::sin(phase * glm::two_pi<float>());
    const glm::vec3 centre = t->position();
    transform().set_position(centre + glm::vec3(std::sin(a) * distance, h, std::cos(a) * distance));
    transform().look_at(centre + glm::vec3(0.0f, lookHeight, 0.0f));
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<GarageOrbitCamera>& r) {
    r.field("target", &GarageOrbitCamera::target);
    r.field("distance", &GarageOrbitCamera::distance);
    r.field("height", &GarageOrbitCamera::height);
    r.field("degreesPerSecond", &GarageOrbitCamera::degreesPerSecond);
    r.field("angle", &GarageOrbitCamera::angle);
}

}  // namespace game
