// The drive controller against wheels whose rpm, and input whose values, the
// test sets; no physics world runs, so nothing else moves the numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/offroad_car_controller.h"
#include "support/engine_fixture.h"
#include "support/log_lines.h"

using game::Offroad_Wheel;
using game::OffroadCarController;

namespace {

using engine::GameObject;
using engine::WheelCollider;

// Sets the body's velocity, the wheels' rpm and the input axes by hand, runs a frame, and reads
// the torque, brake and steering left on the wheel colliders. make_car() builds the car and fills
// body and wheels, so it comes before any use of them. Other tests break the set-up, with missing
// colliders or no body, and check the logged errors and that the controller disables itself.
constexpr float k_motor = 400.0f;
constexpr float k_steer = 30.0f;
constexpr float k_brake = 1500.0f;
constexpr float k_max_speed = 20.0f;
// No row's steering gives 7 (they give 0, -15 or 30), so any write to the non-steering wheel
// shows.
constexpr float k_untouched_steer = 7.0f;  // a non-steering wheel's angle as the scene left it

class DriveController : public test::EngineFixture {
  protected:
    // Runs after the base fixture's constructor, so lines logged by earlier tests or by that
    // set-up are dropped and a test can count its own.
    DriveController() { engine::log().clear_capture(); }

    // A vehicle with a steering wheel and a driven-only wheel.
    OffroadCarController& make_car(bool with_body = true, int wheels_without_collider = 0) {
        engine::World& w = eng->world();
        // Stays open until make_car returns, so the tuning and the whole wheel list are in place
        // before it closes.
        engine::World::ConstructionScope scope(w);
        GameObject& car = w.create("Car");
        if (with_body) {
            body = &car.add_component<engine::Rigidbody>();
        }
        auto& c = car.add_component<OffroadCarController>();
        c.MotorPower = k_motor;
        c.SteeringAngle = k_steer;
        c.BrakingTorque = k_brake;
        c.MaxSpeed = k_max_speed;
        for (int i = 0; i < 2; ++i) {
            GameObject& o = w.create("Wheel" + std::to_string(i), &car);
            wheels[i] = &o.add_component<WheelCollider>();
            // Only wheel 0 steers; both are driven and braked.
            c.Wheels.push_back(Offroad_Wheel{*wheels[i], i == 0, 0.0f});
        }
        wheels[1]->steer_angle = k_untouched_steer;
        // The bad wheels go after the good ones, so a controller that drove wheels before checking
        // them all would leave torque on the first two.
        for (int i = 0; i < wheels_without_collider; ++i) {
            c.Wheels.push_back(Offroad_Wheel{});
        }
        return c;
    }
    void input(float vertical, float horizontal, bool handbrake) {
        eng->input().set_axis("Vertical", vertical);
        eng->input().set_axis("Horizontal", horizontal);
        eng->input().set_key(OffroadCarController::k_handbrake_key, handbrake);
    }
    void frame() { eng->run_frame(1.0 / 60.0); }
    static int lines(std::string_view text) {
        return test::count_logged({.text = text, .level = engine::LogLevel::error});
    }

    // Stays null when make_car is called without a body.
    engine::Rigidbody* body = nullptr;
    WheelCollider* wheels[2] = {};
};

// One row per situation: speed as a share of MaxSpeed, the wheels' rpm and
// the input, and what both wheels must receive.
TEST_F(DriveController, TurnsInputIntoTorqueSteeringAndBrakes) {
    struct Case {
        const char* name;
        float speed_share, rpm, vertical, horizontal;
        bool handbrake;
        float motor;  // as a share of MotorPower
        bool brakes;
    };
    // Expected torque is throttle times (1 - speed / MaxSpeed), never past zero. At a quarter of
    // MaxSpeed with full reverse that is -1 * 0.75, or -300 of 400. Brakes come on with the
    // handbrake, or when the throttle opposes a wheel turning faster than 20 rpm; exactly 20 does
    // not count.
    const std::vector<Case> cases = {
        {"standstill, full throttle", 0, 0, 1, 0, false, 1, false},
        {"at MaxSpeed the motor has faded out", 1, 400, 1, 0, false, 0, false},
        {"above MaxSpeed, reversing, still nothing", 1.5f, -600, -1, 0, false, 0, false},
        {"half MaxSpeed gives half torque", 0.5f, 200, 1, 0, false, 0.5f, false},
        {"half MaxSpeed reversing gives half reverse torque", 0.5f, -200, -1, 0, false, -0.5f,
         false},
        {"half throttle, half speed", 0.5f, 200, 0.5f, 0, false, 0.25f, false},
        {"rolling forward above 20 rpm, pushing back: brake and reverse torque", 0.25f, 21, -1, 0,
         false, -0.75f, true},
        {"rolling forward at 20 rpm, pushing back: reverse torque only", 0.05f, 20, -1, 0, false,
         -0.95f, false},
        {"rolling backward beyond -20 rpm, throttle: brake", 0.25f, -50, 1, 0, false, 0.75f, true},
        {"rolling backward, no input: coast", 0.25f, -50, 0, 0, false, 0, false},
        {"rolling forward, no input: coast", 0.25f, 300, 0, 0, false, 0, false},
        {"0 rpm counts as forward: no reversal brake", 0, 0, 0.5f, 0, false, 0.5f, false},
        {"0 rpm, pushing back: not fast enough to brake", 0, 0, -1, 0, false, -1, false},
        {"handbrake brakes whatever the rpm, motor still follows throttle", 0, 0, 0.6f, 0, true,
         0.6f, true},
        {"handbrake while rolling back with throttle", 0.1f, -100, 1, 0, true, 0.9f, true},
        {"steering left", 0, 0, 0, -0.5f, false, 0, false},
        {"steering full right", 0, 0, 0, 1, false, 0, false},
    };
    // One car runs through all the rows, so a row without brakes after a braking one also proves
    // the brake is released.
    OffroadCarController& car = make_car();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Speed comes from the body and rolling direction from the wheels; with no physics to link
        // them, each row sets both.
        body->set_velocity({0.0f, 0.0f, c.speed_share * k_max_speed});
        wheels[0]->set_rpm(c.rpm);
        wheels[1]->set_rpm(c.rpm);
        input(c.vertical, c.horizontal, c.handbrake);
        frame();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "steering wheel" : "driven wheel");
            EXPECT_NEAR(wheels[i]->motor_torque, c.motor * k_motor, 1e-3f);
            EXPECT_EQ(wheels[i]->brake_torque, c.brakes ? k_brake : 0.0f);
            EXPECT_EQ(car.Wheels[static_cast<std::size_t>(i)].brakeTorq, wheels[i]->brake_torque);
        }
        EXPECT_NEAR(wheels[0]->steer_angle, c.horizontal * k_steer, 1e-4f);
        EXPECT_EQ(wheels[1]->steer_angle, k_untouched_steer);
    }
}

// With full reverse, 150 rpm is above the limit and opposes the throttle, so that wheel brakes; -5
// rpm already goes the way the throttle asks, so the other does not.
TEST_F(DriveController, EachWheelDecidesItsBrakeFromItsOwnRpm) {
    make_car();
    wheels[0]->set_rpm(150);  // still rolling forward
    wheels[1]->set_rpm(-5);   // already stopped and creeping back
    input(-1, 0, false);
    frame();
    EXPECT_EQ(wheels[0]->brake_torque, k_brake);
    EXPECT_EQ(wheels[1]->brake_torque, 0.0f);
}

TEST_F(DriveController, SpeedCountsEveryDirectionOfTheBodysMotion) {
    make_car();
    // The length is sqrt(36 + 64) = 10. Forward speed alone would be 0 and give the full 400
    // instead of 200.
    body->set_velocity({6, -8, 0});  // 10 m/s sideways and down, half of MaxSpeed
    input(1, 0, false);
    frame();
    EXPECT_NEAR(wheels[0]->motor_torque, 0.5f * k_motor, 1e-3f);
}

TEST_F(DriveController, EveryWheelWithoutAColliderIsReportedAndTheCarStaysStill) {
    OffroadCarController& car = make_car(true, 2);
    input(1, 1, false);
    frame();
    // A second frame shows the report is not repeated: the count of 2 below is one line for each
    // bad wheel, not for each frame.
    frame();
    EXPECT_EQ(lines("Some of wheels miss wheel collider"), 2);
    EXPECT_EQ(lines("Assign rigidbody to the car"), 0);
    EXPECT_FALSE(car.enabled());
    EXPECT_EQ(wheels[0]->motor_torque, 0.0f);  // the good wheels get nothing either
    EXPECT_EQ(wheels[0]->steer_angle, 0.0f);
}

TEST_F(DriveController, ACarWithoutABodyIsReportedAfterItsWheels) {
    OffroadCarController& car = make_car(false, 1);
    input(1, 0, false);
    frame();
    const auto& log = engine::log().captured();
    // Asserted before indexing, and exact, so nothing else may be logged. The wheel check does not
    // end the set-up early, as the body is still reported after it.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "Some of wheels miss wheel collider");
    EXPECT_EQ(log[1].text, "Assign rigidbody to the car");
    EXPECT_EQ(log[1].level, engine::LogLevel::error);
    EXPECT_FALSE(car.enabled());
    EXPECT_EQ(car.rigidbody(), nullptr);
    EXPECT_EQ(wheels[0]->motor_torque, 0.0f);
}

TEST_F(DriveController, TheCentreOfMassFollowsTheMarkerAndIsLeftAloneWithoutOne) {
    OffroadCarController& car = make_car();
    // A value off the origin, so a reset to zero without a marker would be noticed.
    body->set_center_of_mass({0.5f, 0.0f, 0.0f});  // what the body had before
    frame();
    frame();
    EXPECT_EQ(body->center_of_mass(), glm::vec3(0.5f, 0.0f, 0.0f));

    GameObject& marker = eng->world().create("Marker", &car.game_object());
    marker.transform().set_local_position({0.0f, -0.3f, 0.2f});
    // In world space the marker is now at (10, 1.7, 3.2), yet the body must still get (0, -0.3,
    // 0.2).
    car.game_object().transform().set_local_position({10, 2, 3});  // the root's local space counts
    car.CenterOfMass = marker.transform();
    frame();
    EXPECT_NEAR(glm::length(body->center_of_mass() - glm::vec3(0.0f, -0.3f, 0.2f)), 0.0f, 1e-5f);
    // Moved after it has been applied once, which shows the marker is read again on later frames.
    marker.transform().set_local_position({0.1f, -0.4f, 0.0f});
    frame();
    EXPECT_NEAR(glm::length(body->center_of_mass() - glm::vec3(0.1f, -0.4f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(DriveController, AWheelWhoseObjectIsGoneIsSkipped) {
    OffroadCarController& car = make_car();
    // Lets the car start with both colliders present. Losing one afterwards only skips that wheel,
    // whereas one missing at the start disables the controller.
    frame();
    // wheels[0] must not be read after this; the check below goes through the car's own list.
    eng->world().destroy(wheels[0]->game_object());
    frame();
    input(1, 0, false);
    frame();
    EXPECT_TRUE(car.enabled());
    EXPECT_EQ(car.Wheels[1].wheelCollider->motor_torque, k_motor);
}

}  // namespace
