/*
 * Drives a simulated vehicle up to near its top speed, holds the right steering key for a set
 * time, then samples the body frame by frame for the rest of the watch period. measure_tap builds
 * its own TestTrackRun on each call and takes position and heading just before the key goes down,
 * as the reference for the later offsets and angles. print_response_table runs it for a short and
 * a long tap on each vehicle and ground, and writes one row per pair.
 */
#include "app/tools/tap_response.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/tools/test_track_run.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/vehicle_handling.h"

namespace app {

namespace {

constexpr double k_dt = TestTrackRun::k_dt;
constexpr float k_top_share = 0.97f;       // "at top speed": this share of MaxSpeed
constexpr float k_run_up_seconds = 30.0f;  // the slowest vehicle gets there well within it
constexpr float k_offset_window = 2.0f;    // seconds after release the strip is watched
constexpr float k_spin_degrees = 90.0f;

// 0 degrees is along +z and 90 along +x. The result jumps between 180 and -180, so headings are
// compared through delta_angle and not by plain subtraction.
float heading_of(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TapResponse measure_tap(int number, bool snow, float tap_seconds) {
    TapResponse out;
    TestTrackRun run(number);
    game::OffroadCarController* drive = run.drive();
    if (!drive) {
        // With no vehicle to drive, the result reads as spun with every figure left at 0.
        out.spun = true;
        return out;
    }
    // Set before the run-up, so the speed is gained on the same grip as the tap is measured on.
    if (auto* handling = drive->game_object().get_component<game::VehicleHandling>()) {
        handling->OnSnow = snow;
    }
    engine::DeviceState& keys = run.keys();
    const auto frame = [&] { run.frame(); };
    const auto speed = [&] { return run.speed(); };
    // The throttle stays held after this, through the tap and the watch. If time runs out first,
    // the measurement goes on at the speed reached, which out.speed records.
    run.run_up(k_top_share * drive->MaxSpeed, k_run_up_seconds);
    engine::Transform& car = drive->transform();
    out.speed = speed();
    const glm::vec3 start = car.position();
    const float heading0 = heading_of(car);
    const glm::vec2 dir(std::sin(glm::radians(heading0)), std::cos(glm::radians(heading0)));
    // The 2D cross product with the unit heading leaves only the sideways distance: at heading 0,
    // dir is (0, 1), so a move of 3 in x and 50 in z gives 3.
    const auto offset = [&] {
        const glm::vec2 d(car.position().x - start.x, car.position().z - start.z);
        return std::abs(d.x * dir.y - d.y * dir.x);
    };
    // How far the body leans off upright: the weight thrown onto the outer
    // wheels, which a lower centre of mass and stiffer anti-roll shrink.
    const auto roll = [&] { return glm::degrees(std::acos(std::clamp(car.up().y, -1.0f, 1.0f))); };
    // Only the turning about the car's own up axis counts, so roll and pitch do not keep it from
    // settling; the sign is dropped.
    const auto yaw_rate = [&] {
        return std::abs(glm::degrees(glm::dot(drive->rigidbody()->angular_velocity(), car.up())));
    };

    keys.keys[engine::key::right_arrow] = true;
    // The tap is rounded to whole frames, 0.1 s to 6 and 0.5 s to 30, and lasts at least one.
    const int tap_frames = std::max(1, static_cast<int>(std::lround(tap_seconds / k_dt)));
    float t = 0.0f;
    float last_unsettled = 0.0f;
    for (int i = 0; i < tap_frames; ++i, t += static_cast<float>(k_dt)) {
        frame();
        // Each frame of the tap counts as unsettled, so the settling time is never shorter than
        // the tap.
        last_unsettled = t + static_cast<float>(k_dt);
        out.peak_roll = std::max(out.peak_roll, roll());
    }
    keys.keys[engine::key::right_arrow] = false;
    const float released = t;
    float turned = 0.0f;
    for (int i = 0; i < static_cast<int>(k_watch_seconds / k_dt); ++i) {
        frame();
        t += static_cast<float>(k_dt);
        // The latest such frame wins: a vehicle that calms down and then swings again is timed to
        // the later swing.
        if (yaw_rate() >= k_settled_yaw_rate) {
            last_unsettled = t;
        }
        out.peak_roll = std::max(out.peak_roll, roll());
        // The largest turn is kept, not the last, so a vehicle that spins round to its old heading
        // still shows as spun.
        turned = std::max(turned, std::abs(engine::math::delta_angle(heading0, heading_of(car))));
        if (t - released <= k_offset_window) {
            out.offset_two_seconds = std::max(out.offset_two_seconds, offset());
        }
    }
    out.heading_change = engine::math::delta_angle(heading0, heading_of(car));
    out.settle_seconds = last_unsettled;
    // The second test catches a vehicle still turning too fast as the watch ends, whose settling
    // time is just the end of the watch.
    out.spun = turned > k_spin_degrees || last_unsettled >= t - static_cast<float>(k_dt);
    return out;
}

void print_response_table(std::ostream& out) {
    out << "| vehicle | ground | top speed m/s | 0.1 s tap: heading deg | settles s | off line in "
           "2 s m"
           " | 0.5 s tap: heading deg | settles s | off line in 2 s m | peak roll deg |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    for (int n = 1; n <= content::k_vehicle_count; ++n) {
        for (const bool snow : {false, true}) {
            const TapResponse a = measure_tap(n, snow, 0.1f);
            const TapResponse b = measure_tap(n, snow, 0.5f);
            // Vehicles count from 1 and the array from 0. The speed column comes from the short
            // tap's run, the roll column from the long one's.
            std::snprintf(
                line, sizeof line,
                "| %s | %s | %.1f | %.1f%s | %.2f | %.1f | %.1f%s | %.2f | %.1f | %.1f |\n",
                std::string(content::k_vehicles[static_cast<std::size_t>(n - 1)].display_name)
                    .c_str(),
                snow ? "snow" : "dirt", static_cast<double>(a.speed),
                static_cast<double>(a.heading_change), a.spun ? " (spun)" : "",
                static_cast<double>(a.settle_seconds), static_cast<double>(a.offset_two_seconds),
                static_cast<double>(b.heading_change), b.spun ? " (spun)" : "",
                static_cast<double>(b.settle_seconds), static_cast<double>(b.offset_two_seconds),
                static_cast<double>(b.peak_roll));
            out << line;
        }
    }
}

}  // namespace app
