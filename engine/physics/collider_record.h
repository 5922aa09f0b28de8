#pragma once

// The physics world's side of one enabled Collider. Internal to engine/physics.

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/transform_watch.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/terrain/heightfield.h"

namespace engine {

class Collider;
struct BodyRecord;

struct ColliderRecord {
    static constexpr int k_user_index = 1;  // btCollisionObject::getUserIndex() of an own object

    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's own, for the step's quick check
    // Shape, built once when the collider is taken in; null when its data was
    // refused (an error line said why).
    std::unique_ptr<btCollisionShape> shape;
    bool shape_built = false;
    bool refused = false;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_arrays;
    TriangleMeshPtr mesh;          // keeps the triangles the mesh shape points into
    HeightfieldPtr heightfield;    // keeps the heights the terrain shape points into
    glm::vec3 local_offset{0.0f};  // collider-local point the shape is centred on
    float volume = 0.0f;           // for the body's default centre of mass

    // Where it lives: its own Bullet object (static scenery, triggers) or a
    // child of a body's compound shape.
    std::unique_ptr<btRigidBody> object;
    BodyRecord* body = nullptr;         // compound owner
    BodyRecord* follows = nullptr;      // the body a trigger moves with, if any
    BodyRecord* left_out_of = nullptr;  // a dynamic body that cannot carry this shape
    bool trigger = false;               // is_trigger as taken in
    bool placed = false;

    bool pose_refused = false;  // its object's pose is not a number; said once

    glm::vec3 synced_position{0.0f};
    glm::quat synced_rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Files the record in the physics world's moved colliders whenever the
    // collider or anything above it moves, while it has an object of its
    // own: a step looks only at those, as most colliders are scenery
    // nobody moves.
    TransformWatch moved{this};
    // When it was taken in: the moved ones are synced in this order, as a
    // pass over all of them would (the order Bullet's broadphase is updated
    // in shapes its tree, and so the order of the pairs it finds).
    std::uint64_t order = 0;
};

}  // namespace engine
