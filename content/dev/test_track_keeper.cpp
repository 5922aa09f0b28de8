/*
 * Checks one vehicle's height on each update and either notes where it stands or moves it. At or
 * above the fall height, a position within the course is kept in last_on_course. Below it, the new
 * place is worked out from the fall position alone, not from last_on_course.
 */
#include "content/dev/test_track_keeper.h"

#include <algorithm>
#include <cmath>

#include "content/dev/test_track_layout.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace content {

namespace layout = test_track;

void describe([[maybe_unused]] engine::reflect::ClassBuilder<TestTrackKeeper>& r) {
    r.field("returns", &TestTrackKeeper::returns);
    r.field("last_on_course", &TestTrackKeeper::last_on_course);
}

void TestTrackKeeper::update() {
    engine::Transform* t = target.get();
    if (!t) {
        // The player found here is not stored in target, so the search repeats on each update
        // while target is unset.
        const engine::World* w = engine::services().world;
        engine::GameObject* player = w ? w->find_with_tag("Player") : nullptr;
        t = player ? &player->transform() : nullptr;
    }
    if (!t) {
        return;
    }
    if (t->position().y >= layout::k_fall_y) {
        const glm::vec3 p = t->position();
        // From -6 up to -1 m neither path acts: the vehicle is dropping but not yet put back.
        if (std::abs(p.x) < layout::k_course_half_width && p.z > layout::k_course_near_z &&
            p.z < layout::k_course_far_z && p.y > -1.0f) {
            last_on_course = p;
        }
        return;
    }
    const glm::vec3 fell = t->position();
    // With edge_x = 80 - 10 = 70, a fall at x = 95, z = 300 gives back = (70, 1.2, 300) and a yaw
    // of atan2(-70, 300), about -13 degrees.
    const float edge_x = layout::k_course_half_width - layout::k_respawn_margin;
    const glm::vec3 back{std::clamp(fell.x, -edge_x, edge_x), layout::k_truck_start.y + 0.3f,
                         std::clamp(fell.z, layout::k_course_near_z + layout::k_respawn_margin,
                                    layout::k_course_far_z - layout::k_respawn_margin)};
    const glm::vec3 middle{0.0f, back.y, (layout::k_course_near_z + layout::k_course_far_z) * 0.5f};
    const glm::vec3 towards = middle - back;
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    t->set_position(back);
    t->set_euler_angles({0.0f, yaw, 0.0f});
    if (auto* body = t->game_object().get_component<engine::Rigidbody>()) {
        // Otherwise the body would carry its falling speed into the new place.
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
    ++returns;
    engine::log_info("TestTrack: " + t->game_object().name() +
                     " fell off the course and is back on the track");
}

}  // namespace content
