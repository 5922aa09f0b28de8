#pragma once

// The physics world's side of one enabled Collider. Internal to engine/physics.

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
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

    // The local values of its object and the objects above it when the
    // pose was last synced. While they all hold, the world pose cannot have
    // changed, so a step need not compose it: most colliders are scenery
    // nobody moves. Deeper hierarchies are composed every step.
    static constexpr int k_remembered_levels = 4;
    struct Level {
        const Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    Level levels[k_remembered_levels];
    int remembered_levels = 0;  // 0: nothing remembered

    // The parent's transform, found inline: the step asks for it once per
    // level of every collider.
    static const Transform* above(const Transform& t) {
        const GameObject* p = t.game_object().parent();
        return p ? &p->transform() : nullptr;
    }
    void remember_levels(const Transform& own) {
        int n = 0;
        for (const Transform* t = &own; t; t = above(*t)) {
            if (n == k_remembered_levels) {
                remembered_levels = 0;
                return;
            }
            levels[n++] = {t, t->local_position, t->local_rotation, t->local_scale};
        }
        remembered_levels = n;
    }
    bool levels_unchanged(const Transform& own) const {
        if (remembered_levels == 0) {
            return false;
        }
        const Transform* t = &own;
        for (int i = 0; i < remembered_levels; ++i, t = above(*t)) {
            const Level& l = levels[i];
            if (t != l.transform || t->local_position != l.position ||
                t->local_rotation != l.rotation || t->local_scale != l.scale) {
                return false;
            }
        }
        return t == nullptr;
    }
};

}  // namespace engine
