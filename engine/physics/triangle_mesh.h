#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangles for a MeshCollider: vertex positions in the object's local space
// and three indices per triangle. Shared, so several colliders can use one.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

using TriangleMeshPtr = std::shared_ptr<const TriangleMesh>;

}  // namespace engine
