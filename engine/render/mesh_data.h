#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/terrain/heightfield.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles in our own axes (x right, y up, z forward). Each triangle's
// corners (a, b, c) satisfy dot(cross(b - a, c - a), outward normal) > 0; the
// renderer turns that into GL's facing at its one conversion point.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The unit primitives that MeshRenderer documents. The plane is a grid, so
// a height texture can press into it.
MeshData build_primitive(MeshShape shape);
// The grid as given, corner at the origin; an invalid grid gives no triangles.
MeshData build_heightfield(const Heightfield& field);

}  // namespace engine
