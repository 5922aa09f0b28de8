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

// How finely a round primitive (sphere, cylinder, capsule) is cut: full
// for what is near, coarse for what covers few pixels, distant for what
// covers a handful. Boxes and planes are the same at every detail.
enum class PrimitiveDetail { full, coarse, distant };

// The unit primitives that MeshRenderer documents. The plane is a grid, so
// a height texture can press into it.
MeshData build_primitive(MeshShape shape, PrimitiveDetail detail = PrimitiveDetail::full);
// The grid as given, corner at the origin; an invalid grid gives no
// triangles. stride > 1 keeps every stride-th sample along each side (and
// the last), for ground seen from far away.
MeshData build_heightfield(const Heightfield& field, int stride = 1);

// A sphere holding every vertex: the centre of their box and the farthest
// vertex from it. Empty data gives radius 0.
struct MeshBounds {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
MeshBounds bounds_of(const MeshData& data);

}  // namespace engine
