#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// Tuning and look of one vehicle, as its data file under
// content/data/vehicles/ holds it. A plain value: loading fills it, check()
// makes it safe, and the vehicle builder makes the vehicle from it. The
// defaults here are the Moor Truck's shipped tuning, so a vehicle built from
// bad data still drives.
//
// Units: kilograms, metres, newton-metres, newtons per metre, newton-seconds
// per metre, degrees, metres per second. Positions are in the vehicle's
// local space: x right, y up, z forward, origin at the chassis' middle.
struct VehicleSettings {
    // One piece of the body, drawn with a primitive mesh; `collide` pieces
    // also give the rigid body its shape (a box of the same size).
    struct Part {
        enum class Shape { box, cylinder, sphere };
        enum class Material { paint, trim, glass, dark, metal, lamp };
        glm::vec3 size{1.0f};
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};  // degrees
        Shape shape = Shape::box;
        Material material = Material::paint;
        bool collide = false;
    };
    struct Wheel {
        glm::vec3 position{0.0f};  // top of the suspension
        bool steering = false;
    };
    // The visible suspension rig's starting geometry (the tuning panel's
    // sliders start here).
    struct Rig {
        float suspension_width = 0.2f;     // metres each side moves outward
        float absorbers_offset = 0.28f;    // metres the upper absorber mounts sit inboard
        float steering_speed = 100.0f;     // degrees per second the rig follows the steering
        float steering_wheel_turn = 8.0f;  // steering-wheel degrees per degree of wheel steer
        glm::vec3 steering_wheel{-0.38f, 1.05f, 0.85f};  // centre of the steering wheel
    };

    float mass = 1800.0f;
    glm::vec3 center_of_mass{0.0f, -0.35f, 0.1f};
    float drag = 0.005f;                   // share of speed lost per second
    float angular_drag = 0.1f;             // share of spin lost per second
    glm::vec3 paint{0.78f, 0.36f, 0.12f};  // rust orange
    glm::vec3 trim{0.18f, 0.18f, 0.19f};
    std::vector<Part> body{{{1.7f, 0.55f, 4.4f},
                            {0.0f, 0.2f, 0.0f},
                            {},
                            Part::Shape::box,
                            Part::Material::paint,
                            true},
                           {{1.6f, 0.8f, 1.8f},
                            {0.0f, 0.87f, 0.3f},
                            {},
                            Part::Shape::box,
                            Part::Material::paint,
                            true},
                           {{1.62f, 0.36f, 1.82f},
                            {0.0f, 0.97f, 0.3f},
                            {},
                            Part::Shape::box,
                            Part::Material::glass,
                            false}};
    glm::vec3 headlight{0.55f, 0.3f, 2.21f};  // the right lamp; the left mirrors it
    float wheel_radius = 0.45f;
    float wheel_width = 0.38f;  // drawn only
    float suspension_distance = 0.32f;
    float spring = 50000.0f;
    float damper = 3800.0f;
    float tyre_friction = 1.3f;
    float roll_influence = 0.1f;
    float wheel_damping_rate =
        0.1f;  // share of speed a free wheel loses per second (see WheelCollider)
    // Front left, front right, rear left, rear right, then for six wheels
    // rear-rear left and right: the suspension rig's order.
    std::vector<Wheel> wheels{{{-1.1f, -0.1f, 1.45f}, true},
                              {{1.1f, -0.1f, 1.45f}, true},
                              {{-1.1f, -0.1f, -1.4f}, false},
                              {{1.1f, -0.1f, -1.4f}, false}};
    Rig rig;
    // How the vehicle answers the player (game::VehicleHandling): steering
    // at top speed as a share of full lock, steering rates per second, yaw
    // and roll damping per second, and tyre grip on snow as a share of dirt.
    struct Handling {
        float steer_at_top_speed = 0.35f;
        float steer_rate = 5.0f;
        float centre_rate = 10.0f;
        float yaw_damping = 4.0f;
        float roll_damping = 3.0f;
        float snow_grip = 0.7f;
    };
    Handling handling;
    float MotorPower = 900.0f;
    float SteeringAngle = 30.0f;
    float BrakingTorque = 2000.0f;
    float MaxSpeed = 22.0f;
};

// Reads settings from JSON text over the defaults. Returns one message per
// problem (text that is not JSON, a key we do not know, a value of the wrong
// kind), each starting with `file`; a field with a problem keeps its default.
std::vector<std::string> parse_vehicle_settings(std::string_view json, VehicleSettings& out,
                                                std::string_view file);

// Replaces every value outside its sensible range with its default and
// returns one message per replacement, each starting with `file`.
std::vector<std::string> check(VehicleSettings& settings, std::string_view file);

// A data file built into the executable ("vehicles/dune_buggy.json"),
// parsed and checked. Every problem is written to the log as an error line;
// a missing file is one too, and gives the defaults.
VehicleSettings load_vehicle_settings(std::string_view file);

}  // namespace content
