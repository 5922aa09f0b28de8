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

// How finely round primitives (cylinder, sphere, capsule) are cut: level 0
// has 32 segments around (16 rings pole to pole), each level after it half
// as many, down to 4 for parts a few pixels across. Boxes and planes have
// one level.
inline constexpr int k_detail_levels = 4;
constexpr bool has_detail_levels(MeshShape shape) {
    return shape == MeshShape::cylinder || shape == MeshShape::sphere ||
           shape == MeshShape::capsule;
}

// The coarsest level whose outline stays within a pixel of the true circle for a round part
// `radius_pixels` across on the screen (or in the shadow map's texels): a chord of a circle cut in
// n segments falls short of it by r (1 - cos(pi / n)).
int detail_for_radius(float radius_pixels);

// The unit primitives that MeshRenderer documents, at a level of detail
// (0 the finest). The plane is a grid at level 0, so a height texture can
// press into it, and one cell at any coarser level: unpressed, it is the
// same flat square with the same corners' values to interpolate.
MeshData build_primitive(MeshShape shape, int detail = 0);
// The grid as given, corner at the origin; an invalid grid gives no
// triangles. stride > 1 keeps every stride-th sample along each side (and
// the last), for ground seen from far away.
MeshData build_heightfield(const Heightfield& field, int stride = 1);

}  // namespace engine
