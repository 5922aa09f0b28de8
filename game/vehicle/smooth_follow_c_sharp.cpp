/*
 * Keeps the camera behind its target and aimed at it or ahead of it. The target is picked at start
 * from the stored vehicle number. Each update eases the camera's own heading and height toward the
 * wanted ones and builds position and aim from that eased heading, so the camera's transform is
 * the only state carried between frames.
 */
#include "game/vehicle/smooth_follow_c_sharp.h"

#include "engine/app/services.h"
#include "engine/math/math.h"
#include "engine/reflect/measure.h"
#include "engine/reflect/registry.h"
#include "engine/store/progress_store.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<SmoothFollowCSharp>& r) {
    r.field("target", &SmoothFollowCSharp::target);
    r.field("distance", &SmoothFollowCSharp::distance, engine::reflect::Measure{"m", 0.0, 1000.0});
    r.field("height", &SmoothFollowCSharp::height, engine::reflect::Measure{"m", -1000.0, 1000.0});
    r.field("heightDamping", &SmoothFollowCSharp::heightDamping,
            engine::reflect::Measure{"1/s", 0.0, 1000.0});
    r.field("rotationDamping", &SmoothFollowCSharp::rotationDamping,
            engine::reflect::Measure{"1/s", 0.0, 1000.0});
    r.field("lookAhead", &SmoothFollowCSharp::lookAhead,
            engine::reflect::Measure{"m", 0.0, 1000.0});
    r.field("vehicles", &SmoothFollowCSharp::vehicles);
}

void SmoothFollowCSharp::start() {
    const int chosen = engine::store().get_int("Vehicle");
    // Outside 1 ... the list's length no target is chosen and the camera
    // stays where the scene put it.
    if (chosen >= 1 && static_cast<std::size_t>(chosen) <= vehicles.size()) {
        target = vehicles[static_cast<std::size_t>(chosen - 1)];
    }
}

void SmoothFollowCSharp::update() {
    engine::Transform* followed = target.get();
    if (!followed) {
        return;
    }
    const float dt = engine::time().delta_time();
    const glm::vec3 target_position = followed->position();
    // Headings straight from the rotations: no pitch or roll is worked out
    // only to be thrown away.
    const float wanted_heading = engine::math::yaw_degrees(followed->rotation());
    const float wanted_height = target_position.y + height;

    engine::Transform& self = transform();
    float heading = engine::math::yaw_degrees(self.rotation());
    float current_height = self.position().y;
    // The factor is a share of the remaining difference: a damping of 3 over a 0.02 second frame
    // closes 6 percent of it, so a lag of 10 degrees shrinks by 0.6.
    heading = engine::math::lerp_angle(heading, wanted_heading, rotationDamping * dt);
    current_height = engine::math::lerp(current_height, wanted_height, heightDamping * dt);

    const glm::quat heading_rotation = engine::math::euler(0.0f, heading, 0.0f);
    const glm::vec3 heading_forward = heading_rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // The horizontal distance is not damped; the camera swings on a circle around the target. The
    // y computed here is replaced by the eased height on the next line.
    glm::vec3 position = target_position - heading_forward * distance;
    position.y = current_height;
    self.set_position(position);
    // Aimed after the move, because the view direction depends on the new position.
    self.look_at(target_position + heading_forward * lookAhead, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
