/*
 * Makes values of bodies and wheels reachable by name through the reflection registry. Each
 * property pairs a getter, which yields nothing when no matching component is found, with a setter
 * that parses text and writes only if parsing succeeds. An empty setter marks a value that can
 * only be read, as with speed and rpm.
 */
#include "engine/physics/physics_properties.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/property.h"

namespace engine {

namespace {

using reflect::PropertyInfo;
using reflect::Value;

// The body a path means: the component itself, else the body on the object
// or above it (a wheel's velocity is its vehicle's).
Rigidbody* body_at(GameObject& o, Behaviour* c) {
    // dynamic_cast of a null pointer gives null, so a path that names no component goes on to the
    // search from the object upward.
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
        return rb;
    }
    return o.get_component_in_parent<Rigidbody>();
}

// Unlike body_at(), this looks on the object itself and not on its parents.
WheelCollider* wheel_at(GameObject& o, Behaviour* c) {
    if (auto* w = dynamic_cast<WheelCollider*>(c)) {
        return w;
    }
    return o.get_component<WheelCollider>();
}

// On failure `out` keeps its value and the reason goes to *error, which is written without a null
// check, so callers must pass a string.
bool parse_float(std::string_view text, float& out, std::string* error) {
    double d = 0;
    if (!reflect::parse_number(text, d)) {
        *error = "expected a number, got '" + std::string(text) + "'";
        return false;
    }
    // The test is made on the double, before narrowing: "1e39" parses well as a double but exceeds
    // the largest float, about 3.4e38, and is refused.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Narrowed, it would reach the wheel as infinity.
        *error = "'" + std::string(text) + "' is out of range for a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// The member pointer is captured by value in both lambdas, so one function serves every plain
// float field of the wheel.
void wheel_number(const char* name, float WheelCollider::*field) {
    reflect::add_property(PropertyInfo{
        name,
        [field](GameObject& o, Behaviour* c) -> std::optional<Value> {
            WheelCollider* w = wheel_at(o, c);
            return w ? std::optional(Value::of_number(w->*field)) : std::nullopt;
        },
        [field](GameObject& o, Behaviour* c, std::string_view text, std::string* error) {
            float v = 0;
            if (!parse_float(text, v, error)) {
                return false;
            }
            wheel_at(o, c)->*field = v;
            return true;
        }});
}

}  // namespace

void register_physics_properties() {
    // The flag lives as long as the process, so a second PhysicsWorld adds no duplicate entries.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    reflect::add_property(
        PropertyInfo{"velocity",
                     [](GameObject& o, Behaviour* c) -> std::optional<Value> {
                         Rigidbody* rb = body_at(o, c);
                         return rb ? std::optional(Value::of_vec3(rb->velocity())) : std::nullopt;
                     },
                     [](GameObject& o, Behaviour* c, std::string_view text, std::string* error) {
                         glm::vec3 v;
                         if (!reflect::parse_vec3(text, v)) {
                             *error = "expected x,y,z, got '" + std::string(text) + "'";
                             return false;
                         }
                         // Goes through the setter and not a field, as the body's velocity may
                         // live in Bullet.
                         body_at(o, c)->set_velocity(v);
                         return true;
                     }});
    reflect::add_property(PropertyInfo{
        "speed",
        [](GameObject& o, Behaviour* c) -> std::optional<Value> {
            Rigidbody* rb = body_at(o, c);
            // The length of the velocity, so it has no direction: (3, 0, -4) reads as 5.
            return rb ? std::optional(Value::of_number(glm::length(rb->velocity()))) : std::nullopt;
        },
        {}});
    wheel_number("motor_torque", &WheelCollider::motor_torque);
    wheel_number("brake_torque", &WheelCollider::brake_torque);
    wheel_number("steer_angle", &WheelCollider::steer_angle);
    wheel_number("radius", &WheelCollider::radius);
    wheel_number("wheel_damping_rate", &WheelCollider::wheel_damping_rate);
    reflect::add_property(PropertyInfo{"rpm",
                                       [](GameObject& o, Behaviour* c) -> std::optional<Value> {
                                           WheelCollider* w = wheel_at(o, c);
                                           return w ? std::optional(Value::of_number(w->rpm()))
                                                    : std::nullopt;
                                       },
                                       {}});
}

}  // namespace engine
