// Every vehicle of the garage on TestTrack with real physics, in simulated
// time: it gets going briskly on full throttle, holds a full-lock turn on
// flat ground without rolling over, climbs the ramp and rides the bumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/session.h"
#include "content/dev/test_track_layout.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/offroad_car_controller.h"

using game::OffroadCarController;

namespace {

namespace layout = content::test_track;

class EveryVehicleDrives : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        session->store().set_int("Vehicle", static_cast<int>(GetParam()) + 1);
        ASSERT_TRUE(session->engine().scenes().load_now(layout::k_scene_name));
        controller = session->engine().world().find_component<OffroadCarController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->game_object().name(), content::k_vehicles[GetParam()].template_name);
        frames(30);  // settle on the springs
    }
    void hold(float vertical, float horizontal) {
        session->engine().input().set_axis("Vertical", vertical);
        session->engine().input().set_axis("Horizontal", horizontal);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->engine().run_frame(1.0 / 60.0);
            lowest_up = std::min(lowest_up, car().up().y);
        }
    }
    void place(glm::vec3 at) {
        car().set_position(at);
        frames(30);
        lowest_up = 1.0f;
    }
    // Steers back toward the lane's centre line, as a driver would on a
    // cambered track: the bumps' cross-slope pushes a vehicle sideways.
    float lane_steer(float lane_x) {
        const float heading = engine::math::delta_angle(0.0f, car().euler_angles().y);
        const float off = car().position().x - lane_x;
        return std::clamp(-0.08f * heading - 0.4f * off, -1.0f, 1.0f);
    }
    engine::Transform& car() { return controller->transform(); }
    float forward_speed() { return glm::dot(controller->rigidbody()->velocity(), car().forward()); }

    std::unique_ptr<app::Session> session;
    OffroadCarController* controller = nullptr;
    float lowest_up = 1.0f;
};

TEST_P(EveryVehicleDrives, FullThrottleGetsGoingBrisklyAndStaysUpright) {
    hold(1, 0);
    frames(3 * 60);
    // Within three seconds a third of its top speed: the slowest to get
    // going is the heaviest, and even it must feel the throttle.
    EXPECT_GT(forward_speed(), controller->MaxSpeed / 3.0f);
    frames(9 * 60);
    EXPECT_GT(forward_speed(), 0.75f * controller->MaxSpeed);
    EXPECT_LE(forward_speed(), controller->MaxSpeed);
    EXPECT_GT(lowest_up, 0.97f);
    EXPECT_NEAR(car().position().x, 0.0f, 1.0f);
}

TEST_P(EveryVehicleDrives, AFullLockTurnOnFlatGroundDoesNotRollIt) {
    hold(1, 0);
    frames(4 * 60);
    hold(1, 1);
    frames(5 * 60);
    hold(1, -1);
    frames(5 * 60);
    EXPECT_GT(lowest_up, 0.8f);
    EXPECT_GT(car().up().y, 0.95f);
}

TEST_P(EveryVehicleDrives, ClimbsTheRampAndComesBackDown) {
    place({layout::k_ramp_lane_x, 1.0f, layout::k_ramp_start_z - 20.0f});
    const float deck = layout::k_ramp_length * std::sin(glm::radians(layout::k_ramp_degrees));
    float highest = 0.0f;
    for (int i = 0; i < 14 * 60; ++i) {
        hold(forward_speed() < 10.0f ? 1.0f : 0.0f, lane_steer(layout::k_ramp_lane_x));
        frames(1);
        highest = std::max(highest, car().position().y);
    }
    EXPECT_GT(highest, deck + 0.5f);
    EXPECT_GT(lowest_up, 0.8f);
    EXPECT_LT(car().position().y, 1.5f);  // down again on the far side
    EXPECT_GT(car().position().z, layout::k_ramp_start_z + 40.0f);
}

TEST_P(EveryVehicleDrives, RidesTheBumps) {
    place({layout::k_bumps_lane_x, 1.0f, layout::k_bumps_start_z - 15.0f});
    const float end = layout::k_bumps_start_z +
                      static_cast<float>(layout::k_bumps_rows - 1) * layout::k_bumps_cell;
    const float moderate = std::min(9.0f, 0.7f * controller->MaxSpeed);
    for (int i = 0; i < 30 * 60 && car().position().z < end + 5.0f; ++i) {
        hold(forward_speed() < moderate ? 1.0f : 0.0f, lane_steer(layout::k_bumps_lane_x));
        frames(1);
    }
    EXPECT_GT(car().position().z, end + 5.0f);
    EXPECT_GT(lowest_up, 0.85f);
    EXPECT_NEAR(car().position().x, layout::k_bumps_lane_x, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryVehicleDrives,
                         ::testing::Range<std::size_t>(0, content::k_vehicle_count),
                         [](const ::testing::TestParamInfo<std::size_t>& entry) {
                             return std::string(content::k_vehicles[entry.param].template_name);
                         });

}  // namespace
