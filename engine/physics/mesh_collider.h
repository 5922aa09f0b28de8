#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

// Static triangle scenery (or part of a kinematic body). A moving dynamic
// body cannot carry one: the physics world refuses it with an error line.
class MeshCollider final : public Collider {
  public:
    TriangleMeshPtr mesh;
    ColliderKind kind() const override { return ColliderKind::mesh; }
};

}  // namespace engine
