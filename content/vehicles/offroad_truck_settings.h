#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// Tuning of the development truck, as content/data/offroad_truck.json holds
// it. A plain value: loading fills it, check() makes it safe, and the
// template builds the truck from it. The defaults here are the shipped
// tuning, so a truck built from bad data still drives.
//
// Units: kilograms, metres, newton-metres, newtons per metre, newton-seconds
// per metre, degrees, metres per second. Positions are in the truck's local
// space: x right, y up, z forward, origin at the chassis' middle.
struct OffroadTruckSettings {
    struct Box {
        glm::vec3 size{1.0f};
        glm::vec3 position{0.0f};
    };
    struct Wheel {
        glm::vec3 position{0.0f};  // top of the suspension
        bool steering = false;
    };

    float mass = 1800.0f;
    glm::vec3 center_of_mass{0.0f, -0.35f, 0.1f};
    float drag = 0.005f;        // share of speed lost per second
    float angular_drag = 0.1f;  // share of spin lost per second
    Box chassis{{2.0f, 0.7f, 4.6f}, {0.0f, 0.15f, 0.0f}};
    Box cabin{{1.8f, 0.85f, 1.9f}, {0.0f, 0.92f, 0.35f}};
    float wheel_radius = 0.45f;
    float wheel_width = 0.38f;  // drawn only
    float suspension_distance = 0.32f;
    float spring = 50000.0f;
    float damper = 3800.0f;
    float tyre_friction = 1.3f;
    float roll_influence = 0.1f;
    float wheel_damping_rate = 0.1f;  // per second (see WheelCollider)
    std::vector<Wheel> wheels{{{-0.9f, -0.1f, 1.45f}, true},
                              {{0.9f, -0.1f, 1.45f}, true},
                              {{-0.9f, -0.1f, -1.4f}, false},
                              {{0.9f, -0.1f, -1.4f}, false}};
    float MotorPower = 650.0f;
    float SteeringAngle = 30.0f;
    float BrakingTorque = 2000.0f;
    float MaxSpeed = 22.0f;
};

// Reads settings from JSON text over the defaults. Returns one message per
// problem (text that is not JSON, a key we do not know, a value of the wrong
// kind); a field with a problem keeps its default.
std::vector<std::string> parse_offroad_truck_settings(std::string_view json,
                                                      OffroadTruckSettings& out);

// Replaces every value outside its sensible range with its default and
// returns one message per replacement.
std::vector<std::string> check(OffroadTruckSettings& settings);

// The shipped data file (built into the executable), parsed and checked.
// Every problem is written to the log as an error line.
OffroadTruckSettings load_offroad_truck_settings();

// The shipped data file's text as built into the executable.
std::string_view offroad_truck_data();

}  // namespace content
