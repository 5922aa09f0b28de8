#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A ball; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    ColliderKind kind() const override { return ColliderKind::sphere; }
};

}  // namespace engine
