#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule along one local axis; `height` is the whole length, caps
// included (a height below 2 × radius is a ball).
class CapsuleCollider final : public Collider {
  public:
    enum class Axis { x = 0, y = 1, z = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::y;
    ColliderKind kind() const override { return ColliderKind::capsule; }
};

}  // namespace engine
