#pragma once

#include <cstddef>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/terrain/heightfield.h"

namespace engine {

enum class MeshShape { box, cylinder, sphere, plane, capsule, heightfield };

// Draws one primitive (unit-sized, centred on the object; the transform's
// scale sizes it) or a heightfield with a material. Drawn while the object
// is active in the hierarchy.
//   box: 1 x 1 x 1; cylinder: diameter 1, height 1, axis y; sphere:
//   diameter 1; plane: 1 x 1 in x-z facing +y; capsule: diameter 1, height 2,
//   axis y; heightfield: the grid as given, corner at the object's origin.
class MeshRenderer : public Behaviour {
  public:
    // Enabled, it is in its world's RenderRegistry; disabled, it is not.
    void on_enable() override;
    void on_disable() override;

    MeshShape shape = MeshShape::box;
    HeightfieldPtr heightfield;  // for MeshShape::heightfield
    Material material;
    bool cast_shadows = true;
    // 0..1, multiplies the material's alpha when drawn; the content's
    // material stays as it is. OcclusionFade lowers it for what stands
    // between the chase camera and the vehicle.
    float fade = 1.0f;

  private:
    friend class RenderRegistry;
    static constexpr std::size_t k_unregistered = static_cast<std::size_t>(-1);
    std::size_t registry_slot_ = k_unregistered;  // where RenderRegistry keeps it
};

}  // namespace engine
