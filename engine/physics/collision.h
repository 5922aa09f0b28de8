#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What on_collision_enter() hears about a contact that began in the last
// physics step, seen from the side that receives it.
struct Collision {
    Collider* collider = nullptr;       // the other side's collider
    GameObject* game_object = nullptr;  // the object that collider sits on
    Rigidbody* rigidbody = nullptr;     // the other side's body; null for static scenery
    // Velocity of this side minus the other's, just before the step that
    // began the contact (the solver has already stopped them when the
    // callback runs), in metres per second.
    glm::vec3 relative_velocity{0.0f};
    glm::vec3 point{0.0f};   // a world point of the contact
    glm::vec3 normal{0.0f};  // unit, pointing from the other side toward this one
};

}  // namespace engine
