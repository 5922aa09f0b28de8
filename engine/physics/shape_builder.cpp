/*
 * Turns one collider into a Bullet shape and stores the result in its record. The object's world
 * scale is read once and built into the shape, so a later change of scale shows only after another
 * build. Box, sphere and capsule also yield a volume; mesh and terrain leave that field alone and
 * instead store a shared handle to the data Bullet reads in place. Refused data returns before the
 * record's shape is assigned.
 */
#include "engine/physics/shape_builder.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider_record.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"

namespace engine {

using bullet::to_bt;

bool build_shape(ColliderRecord& r) {
    // Set before any check, so it records that a build was tried, even when the data is refused;
    // success is told by the return value alone.
    r.shape_built = true;
    Collider& c = *r.collider;
    // Mirrored objects have negative scale; the sizes below need magnitudes.
    const glm::vec3 scale = glm::abs(c.transform().lossy_scale());
    const std::string where = "'" + c.game_object().name() + "'";
    // Kept in unscaled local units, unlike the shape's dimensions, which include the scale.
    r.local_offset = c.center;
    switch (c.kind()) {
        case ColliderKind::box: {
            const glm::vec3 size = glm::abs(static_cast<BoxCollider&>(c).size) * scale;
            // Bullet takes half extents: a 2 x 4 x 6 box is passed as (1, 2, 3), while its volume
            // uses the full sizes, 48.
            r.shape = std::make_unique<btBoxShape>(to_bt(size * 0.5f));
            r.volume = size.x * size.y * size.z;
            return true;
        }
        case ColliderKind::sphere: {
            const float radius = std::abs(static_cast<SphereCollider&>(c).radius) *
                                 std::max({scale.x, scale.y, scale.z});
            r.shape = std::make_unique<btSphereShape>(radius);
            r.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * radius * radius * radius;
            return true;
        }
        case ColliderKind::capsule: {
            const auto& cap = static_cast<CapsuleCollider&>(c);
            // The enum's value doubles as the index into scale: 0 is x, 1 is y, 2 is z.
            const int axis = static_cast<int>(cap.direction);
            const float across = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
            const float radius = std::abs(cap.radius) * across;
            // Bullet's length runs between the centres of the end caps, so both radii come off the
            // full height: height 2 and radius 0.5 at scale 1 leave 1. A capsule shorter than its
            // diameter gets 0 and acts as a sphere.
            const float length = std::max(0.0f, std::abs(cap.height) * scale[axis] - 2.0f * radius);
            if (axis == 0) {
                r.shape = std::make_unique<btCapsuleShapeX>(radius, length);
            } else if (axis == 1) {
                r.shape = std::make_unique<btCapsuleShape>(radius, length);
            } else {
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
            }
            // A cylinder plus the two half-spheres, with pi * r * r factored out.
            r.volume =
                std::numbers::pi_v<float> * radius * radius * (length + 4.0f / 3.0f * radius);
            return true;
        }
        case ColliderKind::mesh: {
            const TriangleMeshPtr& mesh = static_cast<MeshCollider&>(c).mesh;
            if (!mesh || mesh->indices.empty() || mesh->indices.size() % 3 != 0) {
                log_error("MeshCollider on " + where +
                          " has no triangles (indices must come in threes); it collides with "
                          "nothing");
                return false;
            }
            // Bullet does not check indices, so one past the end would make it read outside the
            // vertex array.
            for (std::uint32_t i : mesh->indices) {
                if (i >= mesh->vertices.size()) {
                    log_error("MeshCollider on " + where + " has index " + std::to_string(i) +
                              " but only " + std::to_string(mesh->vertices.size()) +
                              " vertices; it collides with nothing");
                    return false;
                }
            }
            r.mesh = mesh;
            // Bullet reads the triangles in place; `mesh` keeps them alive.
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(mesh->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = sizeof(glm::vec3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            // The shape keeps only a pointer to this array, so the record must own it for as long
            // as the shape lives.
            r.mesh_arrays = std::make_unique<btTriangleIndexVertexArray>();
            r.mesh_arrays->addIndexedMesh(part, PHY_INTEGER);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(r.mesh_arrays.get(), true);
            // Scaling the shape rather than the vertices lets colliders of different scale share
            // one mesh.
            shape->setLocalScaling(to_bt(scale));
            r.shape = std::move(shape);
            return true;
        }
        case ColliderKind::terrain: {
            const HeightfieldPtr& grid = static_cast<TerrainCollider&>(c).heightfield;
            if (!grid || !grid->valid()) {
                log_error("TerrainCollider on " + where +
                          " has no valid height grid (at least 2 x 2 samples, a positive cell "
                          "size, columns x rows heights); it collides with nothing");
                return false;
            }
            const auto [low, high] =
                std::minmax_element(grid->heights.begin(), grid->heights.end());
            if (!std::isfinite(*low) || !std::isfinite(*high)) {
                log_error("TerrainCollider on " + where +
                          " has a height that is not a number; it collides with nothing");
                return false;
            }
            // Bullet keeps a pointer to the heights and does not copy them; this handle keeps them
            // alive.
            r.heightfield = grid;
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                grid->columns, grid->rows, grid->heights.data(), *low, *high, 1, false);
            // Bullet spaces samples one unit apart, so the cell size goes into the horizontal
            // scaling; heights are already in metres and take the object's scale alone.
            shape->setLocalScaling(
                btVector3(grid->cell_size * scale.x, scale.y, grid->cell_size * scale.z));
            // Bullet centres the grid on its origin, halfway between the
            // lowest and highest sample; the engine's grid has its corner
            // at the object's origin.
            r.local_offset +=
                glm::vec3(grid->width() * 0.5f, (*low + *high) * 0.5f, grid->depth() * 0.5f);
            // With heights from 2 to 10 the offset has gained 6 in y, which puts the lowest
            // sample, 4 below Bullet's origin, back at 2.
            r.shape = std::move(shape);
            return true;
        }
    }
    return false;
}

}  // namespace engine
