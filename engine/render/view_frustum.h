#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// The volume a view-projection matrix sees (GL clip space, -w..w on every
// axis), as six planes facing inward. The renderer leaves out of a pass
// what lies wholly outside it: the driver would clip it away after paying
// for its vertices, and on a software rasteriser that work is
// single-threaded.
class ViewFrustum {
  public:
    explicit ViewFrustum(const glm::mat4& view_proj);

    // False only when the sphere lies wholly outside; a sphere that merely
    // straddles a corner may still be reported inside, never the reverse.
    bool intersects_sphere(const glm::vec3& centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
