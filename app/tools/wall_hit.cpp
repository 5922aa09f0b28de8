#include "app/tools/wall_hit.h"

#include <algorithm>
#include <cmath>

#include "app/tools/test_track_run.h"
#include "content/levels/course_wall.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "game/vehicle/offroad_car_controller.h"

namespace app {

namespace {
constexpr double k_dt = TestTrackRun::k_dt;
constexpr float k_run_up_seconds = 30.0f;
constexpr float k_wall_ahead = 12.0f;  // metres from the vehicle to the wall's middle
constexpr float k_wall_length = 40.0f;
constexpr float k_watch_seconds = 4.0f;
constexpr float k_tipped_up_y = 0.3f;  // the recovery's own "on its roof or side"
}  // namespace

WallHit measure_wall_hit(int number, float speed, float angle, float height, float thickness) {
    WallHit out;
    TestTrackRun run(number);
    game::OffroadCarController* drive = run.drive();
    if (!drive) {
        out.crossed = true;
        return out;
    }
    engine::Engine& eng = run.engine();
    const auto frame = [&] { run.frame(); };
    engine::DeviceState& keys = run.keys();
    run.run_up(speed, k_run_up_seconds);
    engine::Transform& car = drive->transform();
    const glm::vec3 at = car.position();
    const glm::vec3 f = car.forward();
    const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
    const float heading = glm::degrees(std::atan2(ahead.x, ahead.y));
    // The wall's length runs `angle` degrees to the right of the heading:
    // the vehicle meets it at that angle.
    content::CoursePiece wall;
    wall.kind = content::CoursePiece::Kind::wall;
    wall.position = glm::vec3(at.x + ahead.x * k_wall_ahead, 0.0f, at.z + ahead.y * k_wall_ahead);
    wall.yaw = heading + angle;
    wall.width = thickness;
    wall.length = k_wall_length;
    wall.height = height;
    content::build_course_wall(eng.world(), nullptr, wall, engine::Color{});
    // The side of the wall the vehicle starts on.
    const float yaw = glm::radians(wall.yaw);
    const glm::vec2 along(std::sin(yaw), std::cos(yaw));
    const glm::vec2 across(along.y, -along.x);
    const auto side = [&] {
        const glm::vec3 p = car.position();
        return glm::dot(glm::vec2(p.x - wall.position.x, p.z - wall.position.z), across);
    };
    const auto along_wall = [&] {
        const glm::vec3 p = car.position();
        return glm::dot(glm::vec2(p.x - wall.position.x, p.z - wall.position.z), along);
    };
    const float start_side = side();
    const float ground = at.y;
    const float watch = k_wall_ahead / std::max(1.0f, speed) + k_watch_seconds;
    for (int i = 0; i < static_cast<int>(watch / k_dt); ++i) {
        frame();
        out.peak_height = std::max(out.peak_height, car.position().y - ground);
        out.rolled = out.rolled || car.up().y < k_tipped_up_y;
        // Beyond the wall's far face while alongside it: over or through
        // it, not round its end.
        if (side() * start_side < 0.0f && std::abs(side()) > thickness * 0.5f &&
            std::abs(along_wall()) < k_wall_length * 0.5f) {
            out.crossed = true;
        }
    }
    keys.keys[engine::key::up_arrow] = false;
    return out;
}

}  // namespace app
