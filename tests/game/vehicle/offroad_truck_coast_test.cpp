// The truck from its data file, off the throttle on flat ground: rolling
// resistance slows it as a truck slows, instead of letting it coast on.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/vehicles/vehicle_builder.h"
#include "content/vehicles/vehicle_settings.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/time/time.h"
#include "game/vehicle/offroad_car_controller.h"
#include "support/engine_fixture.h"

namespace {

constexpr const char* k_truck_file = "vehicles/offroad_truck.json";

class OffroadTruckCoast : public test::EngineFixture {
  protected:
    OffroadTruckCoast() { with_physics(); }

    // The data file's truck on a wide flat ground, settled on its springs.
    engine::Rigidbody& truck_on_flat_ground(float wheel_damping_rate_override = -1.0f) {
        engine::GameObject& ground = world().create("Ground");
        ground.transform().set_local_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>().size = {400, 1, 2000};
        content::VehicleSettings s = content::load_vehicle_settings(k_truck_file);
        if (wheel_damping_rate_override >= 0.0f) {
            s.wheel_damping_rate = wheel_damping_rate_override;
        }
        engine::GameObject& root = world().create("OffroadTruck");
        root.transform().set_local_position({0, 1.2f, -900});
        {
            engine::World::ConstructionScope scope(world());
            content::build_vehicle(world(), root, s, true);
        }
        steps(seconds_to_steps(2.0));
        return *root.get_component<engine::Rigidbody>();
    }
    static int seconds_to_steps(double s) {
        return static_cast<int>(s / engine::Time::k_fixed_step + 0.5);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            eng->run_frame(engine::Time::k_fixed_step);
        }
    }
    // Speed along the truck's heading after coasting `seconds` from 20 m/s.
    float coast(engine::Rigidbody& body, double seconds) {
        body.set_velocity(body.transform().forward() * 20.0f);
        steps(seconds_to_steps(seconds));
        return glm::dot(body.velocity(), body.transform().forward());
    }
};

TEST_F(OffroadTruckCoast, OffTheThrottleItDropsBelowHalfItsSpeedWithinTenSeconds) {
    engine::Rigidbody& body = truck_on_flat_ground();
    EXPECT_GT(content::load_vehicle_settings(k_truck_file).wheel_damping_rate, 0.0f);
    const float after = coast(body, 10.0);
    EXPECT_LT(after, 10.0f);
    EXPECT_GT(after, 0.0f) << "rolling resistance slows the truck; it never pushes it backwards";
}

TEST_F(OffroadTruckCoast, WithoutRollingResistanceItCoastsOn) {
    // The same truck with the rate at 0 keeps most of its speed, so the
    // slowing above is the rate's doing and not the body's drag.
    engine::Rigidbody& body = truck_on_flat_ground(0.0f);
    EXPECT_GT(coast(body, 10.0), 17.0f);
}

}  // namespace
