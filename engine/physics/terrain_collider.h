#pragma once

#include "engine/physics/collider.h"
#include "engine/terrain/heightfield.h"

namespace engine {

// Ground from a height grid, laid out as engine/terrain/heightfield.h says
// (its corner at the object's origin), so the mesh the renderer draws from the
// same grid is the ground the wheels feel. Static scenery only.
class TerrainCollider final : public Collider {
  public:
    HeightfieldPtr heightfield;
    ColliderKind kind() const override { return ColliderKind::terrain; }
};

}  // namespace engine
