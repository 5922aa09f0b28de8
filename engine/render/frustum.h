#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// The volume a pass draws into, as six planes taken from its view-projection
// matrix (GL clip space: -w <= x, y, z <= w). A mesh whose bounding sphere is
// wholly outside one plane cannot put a pixel on the pass's target, so the
// renderer leaves it out; on a software rasteriser the vertex work of what
// nobody sees is most of a busy scene's frame. GL-free, so it is tested
// without a context.
class Frustum {
  public:
    // A frustum that keeps everything.
    Frustum();
    static Frustum from_view_proj(const glm::mat4& view_proj);

    // False only when the sphere is certainly outside.
    bool intersects_sphere(const glm::vec3& centre, float radius) const;

  private:
    // Each plane as (normal, d) with normal . p + d >= 0 inside; normals are
    // unit length so the sphere test compares distances in world units.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
