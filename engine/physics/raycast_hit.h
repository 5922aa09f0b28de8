#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The nearest solid surface a ray met (triggers are passed through).
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for static scenery
};

}  // namespace engine
