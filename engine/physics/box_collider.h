#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (before the object's scale) centred on `center`.
class BoxCollider final : public Collider {
  public:
    glm::vec3 size{1.0f};
    ColliderKind kind() const override { return ColliderKind::box; }
};

}  // namespace engine
