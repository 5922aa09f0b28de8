#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/physics/body_record.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider_record.h"
#include "engine/physics/collision.h"
#include "engine/physics/debug_line_collector.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_properties.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

namespace {

using bullet::to_bt;
using bullet::to_glm;

// Which pairs Bullet even considers. Two pieces of static scenery never meet,
// a trigger needs something that moves on the other side, and a kinematic
// body is not stopped by scenery (it goes where its transform says).
namespace filter {
constexpr int dynamic = btBroadphaseProxy::DefaultFilter;
constexpr int scenery = btBroadphaseProxy::StaticFilter;
constexpr int kinematic = btBroadphaseProxy::KinematicFilter;
constexpr int still_trigger = btBroadphaseProxy::SensorTrigger;
constexpr int moving_trigger = 1 << 6;
constexpr int all = btBroadphaseProxy::AllFilter;

constexpr int dynamic_mask = all;
constexpr int kinematic_mask = all & ~(scenery | kinematic);
constexpr int scenery_mask = all & ~(scenery | kinematic | still_trigger);
constexpr int still_trigger_mask = dynamic | kinematic | moving_trigger;
constexpr int moving_trigger_mask = dynamic | kinematic | scenery | still_trigger;
}  // namespace filter

// The suspension force is capped only to keep a numerical blow-up finite;
// Bullet's default cap (6000 N) would bottom out a loaded truck on a bump.
constexpr float k_max_suspension_force = 200000.0f;  // newtons per wheel
// A wheel in the air keeps this share of its spin each step (about 60 % after
// a second at 50 steps a second), like a free wheel against bearing drag.
constexpr float k_free_spin_kept_per_step = 0.99f;
// Below this a wheel radius or body mass would divide by ~0 in Bullet.
constexpr float k_min_wheel_radius = 0.01f;
// Two rotations closer than this (1 - |dot|) count as the same pose.
constexpr float k_rotation_epsilon = 1e-7f;
// Inertia of a body without colliders: a ball of this radius.
constexpr float k_bare_body_radius = 0.5f;
// A centre of mass moved further than this drops the body's cached contacts.
constexpr float k_contact_refresh_shift = 1e-3f;  // metres
constexpr std::size_t k_expected_pairs = 512;
constexpr std::size_t k_expected_events = 64;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The world pose of a point of the object (its origin by default) and the
// object's world rotation, composed up the parent chain with quaternions.
// Transform composes the same translate-rotate-scale chain with 4 x 4
// matrices; this runs several times per body and wheel every step, where
// building and inverting matrices was most of the engine's share of a step.
Pose pose_of(const Transform& t, glm::vec3 local_point = glm::vec3(0.0f)) {
    Pose p{local_point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    for (const Transform* x = &t; x; x = x->parent()) {
        p.position = x->local_position + x->local_rotation * (x->local_scale * p.position);
        p.rotation = x->local_rotation * p.rotation;
    }
    return p;
}

// Places the object at a world pose, as Transform::set_position and
// set_rotation would, without inverting the parent's matrix.
void set_pose(Transform& t, glm::vec3 position, const glm::quat& rotation) {
    if (const Transform* parent = t.parent()) {
        const Pose above = pose_of(*parent);
        const glm::quat to_local = glm::conjugate(above.rotation);
        t.local_position = (to_local * (position - above.position)) / parent->lossy_scale();
        t.local_rotation = glm::normalize(to_local * rotation);
    } else {
        t.local_position = position;
        t.local_rotation = rotation;
    }
}

bool same_pose(const Pose& a, glm::vec3 position, const glm::quat& rotation) {
    if (a.position == position && a.rotation == rotation) {
        return true;  // the usual answer for scenery and parked bodies, found cheaply
    }
    return math::approx_equal(a.position, position) &&
           1.0f - std::abs(glm::dot(a.rotation, rotation)) < k_rotation_epsilon;
}

float rpm_from_speed(float metres_per_second, float radius) {
    return metres_per_second / radius * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

struct PairKey {
    const btCollisionObject* a;
    const btCollisionObject* b;
    friend bool operator<(const PairKey& l, const PairKey& r) {
        return l.a != r.a ? std::less<>()(l.a, r.a) : std::less<>()(l.b, r.b);
    }
    friend bool operator==(const PairKey& l, const PairKey& r) = default;
};

PairKey key_of(const btCollisionObject* a, const btCollisionObject* b) {
    return std::less<>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

// One side of a contact as the game sees it.
struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 velocity{0.0f};
};

struct ContactEvent {
    bool trigger = false;
    Side a;
    Side b;
    glm::vec3 point{0.0f};
    glm::vec3 normal_toward_a{0.0f};
};

}  // namespace

struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    glm::vec3 gravity{0.0f, -k_gravity, 0.0f};

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<WheelCollider*> wheels;
    bool structure_dirty = false;

    std::vector<PairKey> touching;  // pairs in contact after the last step, sorted
    std::vector<PairKey> touching_next;
    std::vector<ContactEvent> events;
    DebugLineCollector debug_drawer;

    Impl() {
        touching.reserve(k_expected_pairs);
        touching_next.reserve(k_expected_pairs);
        events.reserve(k_expected_events);
        create_bullet_world();
    }

    ~Impl() {
        drop_bullet_objects();
        destroy_bullet_world();
    }

    // --- The Bullet world --------------------------------------------------------------------

    void create_bullet_world() {
        configuration = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), configuration.get());
        world->setGravity(to_bt(gravity));
        // Scenery that game code moves has its bounds updated as it is moved
        // (before_step), so Bullet need not recompute every static box each step.
        world->setForceUpdateAllAabbs(false);
        world->setDebugDrawer(&debug_drawer);
    }

    void destroy_bullet_world() {
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        configuration.reset();
    }

    // Takes every Bullet object out of the world, keeping the records, so
    // the next step builds them again (in a new world after a scene load).
    void drop_bullet_objects() {
        for (auto& b : bodies) {
            destroy_vehicle(*b);
            if (b->body) {
                b->rigidbody->velocity_ = to_glm(b->body->getLinearVelocity());
                b->rigidbody->angular_velocity_ = to_glm(b->body->getAngularVelocity());
                if (b->in_world) {
                    world->removeRigidBody(b->body.get());
                }
            }
            b->body.reset();
            b->compound.reset();
            b->in_world = false;
            b->colliders.clear();
            b->compound_children.clear();
            b->shape_dirty = true;
            b->wheels_dirty = true;
        }
        for (auto& r : colliders) {
            if (r->object) {
                world->removeRigidBody(r->object.get());
                r->object.reset();
            }
            r->body = nullptr;
            r->follows = nullptr;
            r->left_out_of = nullptr;
            r->placed = false;
        }
        touching.clear();
        structure_dirty = true;
    }

    void forget_pairs_of(const btCollisionObject* object) {
        std::erase_if(touching,
                      [object](const PairKey& k) { return k.a == object || k.b == object; });
    }

    // --- Shapes ------------------------------------------------------------------------------

    bool build_shape(ColliderRecord& r) {
        r.shape_built = true;
        Collider& c = *r.collider;
        const glm::vec3 scale = glm::abs(c.transform().lossy_scale());
        const std::string where = "'" + c.game_object().name() + "'";
        r.local_offset = c.center;
        switch (c.kind()) {
            case ColliderKind::box: {
                const glm::vec3 size = glm::abs(static_cast<BoxCollider&>(c).size) * scale;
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
                const int axis = static_cast<int>(cap.direction);
                const float across = axis == 0   ? std::max(scale.y, scale.z)
                                     : axis == 1 ? std::max(scale.x, scale.z)
                                                 : std::max(scale.x, scale.y);
                const float radius = std::abs(cap.radius) * across;
                const float length =
                    std::max(0.0f, std::abs(cap.height) * scale[axis] - 2.0f * radius);
                if (axis == 0) {
                    r.shape = std::make_unique<btCapsuleShapeX>(radius, length);
                } else if (axis == 1) {
                    r.shape = std::make_unique<btCapsuleShape>(radius, length);
                } else {
                    r.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
                }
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
                part.m_triangleIndexBase =
                    reinterpret_cast<const unsigned char*>(mesh->indices.data());
                part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
                part.m_numVertices = static_cast<int>(mesh->vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
                part.m_vertexStride = sizeof(glm::vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                r.mesh_arrays = std::make_unique<btTriangleIndexVertexArray>();
                r.mesh_arrays->addIndexedMesh(part, PHY_INTEGER);
                auto shape = std::make_unique<btBvhTriangleMeshShape>(r.mesh_arrays.get(), true);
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
                r.heightfield = grid;
                auto shape = std::make_unique<btHeightfieldTerrainShape>(
                    grid->columns, grid->rows, grid->heights.data(), *low, *high, 1, false);
                shape->setLocalScaling(
                    btVector3(grid->cell_size * scale.x, scale.y, grid->cell_size * scale.z));
                // Bullet centres the grid on its origin, halfway between the
                // lowest and highest sample; the engine's grid has its corner
                // at the object's origin.
                r.local_offset +=
                    glm::vec3(grid->width() * 0.5f, (*low + *high) * 0.5f, grid->depth() * 0.5f);
                r.shape = std::move(shape);
                return true;
            }
        }
        return false;
    }

    Pose collider_pose(const ColliderRecord& r) const {
        return pose_of(r.collider->transform(), r.local_offset);
    }

    // --- Structure: who belongs to which body ------------------------------------------------

    // The nearest Rigidbody on the object or above it that this world simulates.
    BodyRecord* owner_of(const GameObject& object) const {
        for (const GameObject* o = &object; o; o = o->parent()) {
            if (const Rigidbody* rb = o->get_component<Rigidbody>()) {
                if (rb->record_) {
                    return rb->record_;
                }
            }
        }
        return nullptr;
    }

    void place(ColliderRecord& r) {
        r.placed = true;
        r.trigger = r.collider->is_trigger;
        if (!r.shape_built) {
            r.refused = !build_shape(r);
        }
        if (r.refused) {
            return;
        }
        BodyRecord* owner = owner_of(r.collider->game_object());
        const bool concave =
            r.collider->kind() == ColliderKind::mesh || r.collider->kind() == ColliderKind::terrain;
        if (owner && !r.trigger) {
            if (concave && !owner->rigidbody->is_kinematic()) {
                log_error(
                    std::string(r.collider->kind() == ColliderKind::mesh ? "MeshCollider"
                                                                         : "TerrainCollider") +
                    " on '" + r.collider->game_object().name() +
                    "' cannot move with the dynamic body on '" +
                    owner->rigidbody->game_object().name() + "'; it is left out of that body");
                r.left_out_of = owner;
                return;
            }
            r.body = owner;
            owner->colliders.push_back(&r);
            owner->shape_dirty = true;
            return;
        }
        // Its own object: static scenery, or a trigger (moving with `owner` if any).
        r.follows = r.trigger ? owner : nullptr;
        const Pose p = collider_pose(r);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.shape.get());
        info.m_startWorldTransform = to_bt(p.rotation, p.position);
        r.object = std::make_unique<btRigidBody>(info);
        r.object->setUserPointer(&r);
        r.object->setUserIndex(ColliderRecord::k_user_index);
        int group = filter::scenery;
        int mask = filter::scenery_mask;
        if (r.trigger) {
            r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            group = r.follows ? filter::moving_trigger : filter::still_trigger;
            mask = r.follows ? filter::moving_trigger_mask : filter::still_trigger_mask;
        }
        if (r.follows) {
            r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            r.object->setActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(r.object.get(), group, mask);
        r.synced_position = p.position;
        r.synced_rotation = p.rotation;
    }

    void unplace(ColliderRecord& r) {
        if (r.object) {
            forget_pairs_of(r.object.get());
            world->removeRigidBody(r.object.get());
            r.object.reset();
        }
        if (BodyRecord* b = r.body) {
            std::erase(b->colliders, &r);
            // The compound must let go of the shape now: the record may be
            // about to die with its collider.
            for (std::size_t i = 0; i < b->compound_children.size(); ++i) {
                if (b->compound_children[i] == &r) {
                    b->compound->removeChildShapeByIndex(static_cast<int>(i));
                    // Bullet fills the hole with its last child; mirror that.
                    b->compound_children[i] = b->compound_children.back();
                    b->compound_children.pop_back();
                    break;
                }
            }
            b->shape_dirty = true;
            structure_dirty = true;
        }
        r.body = nullptr;
        r.follows = nullptr;
        r.left_out_of = nullptr;
        r.placed = false;
    }

    void create_body(BodyRecord& b) {
        b.compound = std::make_unique<btCompoundShape>(true, 8);
        btRigidBody::btRigidBodyConstructionInfo info(b.rigidbody->mass(), nullptr,
                                                      b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(BodyRecord::k_user_index);
        b.body->setLinearVelocity(to_bt(b.rigidbody->velocity_));
        b.body->setAngularVelocity(to_bt(b.rigidbody->angular_velocity_));
        b.shape_dirty = true;
        b.wheels_dirty = true;
    }

    void apply_settings(BodyRecord& b) {
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        body.setDamping(rb.drag(), rb.angular_drag());
        if (rb.is_kinematic()) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.compound->getNumChildShapes() > 0) {
                b.compound->calculateLocalInertia(rb.mass(), inertia);
            } else {
                inertia.setValue(1, 1, 1);
                inertia *= 0.4f * rb.mass() * k_bare_body_radius * k_bare_body_radius;
            }
            body.setMassProps(rb.mass(), inertia);
        }
        body.updateInertiaTensor();
        if (rb.use_gravity()) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(rb.is_kinematic() ? btVector3(0, 0, 0) : to_bt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }

    // The volume-weighted centre of the body's colliders, in its local space.
    glm::vec3 centroid(const BodyRecord& b) const {
        const Pose body_pose = pose_of(b.rigidbody->transform());
        const glm::quat to_local = glm::conjugate(body_pose.rotation);
        glm::vec3 sum{0.0f};
        float volume = 0.0f;
        for (const ColliderRecord* c : b.colliders) {
            const Pose p = collider_pose(*c);
            sum += c->volume * (to_local * (p.position - body_pose.position));
            volume += c->volume;
        }
        return volume > 0.0f ? sum / volume : glm::vec3(0.0f);
    }

    // Moves the point the body turns about without rebuilding it: the
    // drive controller sets the centre of mass every frame it differs, and
    // far from the origin float noise alone makes it differ. Rebuilding
    // would also forget the body's contacts and report them anew.
    void move_center_of_mass(BodyRecord& b, glm::vec3 local) {
        const glm::vec3 delta = local - b.center_of_mass;
        if (glm::dot(delta, delta) == 0.0f) {
            return;
        }
        const btVector3 shift = to_bt(delta);
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
            btTransform t = b.compound->getChildTransform(i);
            t.setOrigin(t.getOrigin() - shift);
            b.compound->updateChildTransform(i, t, false);
        }
        b.compound->recalculateLocalAabb();
        btTransform t = b.body->getWorldTransform();
        const btVector3 world_shift = t.getBasis() * shift;
        t.setOrigin(t.getOrigin() + world_shift);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        // Points of the body keep their velocity.
        b.body->setLinearVelocity(b.body->getLinearVelocity() +
                                  b.body->getAngularVelocity().cross(world_shift));
        b.center_of_mass = local;
        apply_settings(b);  // inertia about the new centre
        if (b.in_world) {
            world->updateSingleAabb(b.body.get());
            if (world_shift.length2() > k_contact_refresh_shift * k_contact_refresh_shift) {
                // Cached contact points are relative to the old centre.
                world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                    b.body->getBroadphaseHandle(), dispatcher.get());
            }
        }
    }

    // Rebuilds a body's compound from its colliders, around its centre of
    // mass, and puts it (back) into the world.
    void rebuild_body(BodyRecord& b) {
        Rigidbody& rb = *b.rigidbody;
        const bool was_in_world = b.in_world;
        const btVector3 old_center = b.body->getCenterOfMassPosition();
        if (b.in_world) {
            forget_pairs_of(b.body.get());
            world->removeRigidBody(b.body.get());
            b.in_world = false;
        }
        while (b.compound->getNumChildShapes() > 0) {
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        }
        b.compound_children.clear();

        const Pose body_pose = pose_of(rb.transform());
        const glm::quat to_local = glm::conjugate(body_pose.rotation);
        if (!rb.custom_center_) {
            rb.center_of_mass_ = centroid(b);
        }
        b.center_of_mass = rb.center_of_mass_;
        for (ColliderRecord* c : b.colliders) {
            const Pose p = collider_pose(*c);
            const glm::vec3 local = to_local * (p.position - body_pose.position) - b.center_of_mass;
            b.compound->addChildShape(to_bt(to_local * p.rotation, local), c->shape.get());
            b.compound_children.push_back(c);
        }
        b.compound->recalculateLocalAabb();

        const glm::vec3 center_world = body_pose.position + body_pose.rotation * b.center_of_mass;
        const btTransform t = to_bt(body_pose.rotation, center_world);
        if (was_in_world) {
            // Moving the centre of mass must not change how the body's points move.
            const btVector3 shift = to_bt(center_world) - old_center;
            b.body->setLinearVelocity(b.body->getLinearVelocity() +
                                      b.body->getAngularVelocity().cross(shift));
        }
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.is_kinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        b.body->setCollisionFlags(flags);
        apply_settings(b);
        world->addRigidBody(b.body.get(), rb.is_kinematic() ? filter::kinematic : filter::dynamic,
                            rb.is_kinematic() ? filter::kinematic_mask : filter::dynamic_mask);
        apply_settings(b);  // addRigidBody resets gravity to the world's
        if (rb.is_kinematic() || b.vehicle || !b.wheels.empty()) {
            // Kinematic bodies report their motion only while active; a parked
            // vehicle must still hear its throttle.
            b.body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            b.body->forceActivationState(ACTIVE_TAG);
        }
        b.in_world = true;
        b.written_position = body_pose.position;
        b.written_rotation = body_pose.rotation;
        b.shape_dirty = false;
    }

    void destroy_vehicle(BodyRecord& b) {
        b.vehicle.reset();
        b.raycaster.reset();
    }

    void rebuild_vehicle(BodyRecord& b) {
        destroy_vehicle(b);
        b.wheels_dirty = false;
        if (b.wheels.empty()) {
            return;
        }
        b.raycaster = std::make_unique<WheelRaycaster>(*world, *b.body);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_maxSuspensionForce = k_max_suspension_force;
        b.vehicle = std::make_unique<WheeledVehicle>(tuning, b.body.get(), b.raycaster.get());
        // Bullet's vehicle assumes z up unless told otherwise.
        b.vehicle->setCoordinateSystem(0, 1, 2);
        for (WheelCollider* w : b.wheels) {
            b.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                std::max(0.0f, w->suspension_distance),
                                std::max(k_min_wheel_radius, w->radius), tuning, false);
        }
        b.vehicle->wheels = b.wheels;
        b.body->setActivationState(DISABLE_DEACTIVATION);
        sync_wheels(b, pose_of(b.rigidbody->transform()));
    }

    void take_in_changes() {
        // Bodies first, so colliders and wheels below them find their owner.
        for (auto& b : bodies) {
            if (!b->body) {
                create_body(*b);
            }
        }
        for (auto& r : colliders) {
            if (!r->placed) {
                place(*r);
                continue;
            }
            BodyRecord* owner = owner_of(r->collider->game_object());
            const bool trigger = r->collider->is_trigger;
            const BodyRecord* now = r->body ? r->body : r->left_out_of;
            const bool moved_body = trigger ? r->follows != owner : (now != owner && !r->refused);
            if (trigger != r->trigger || moved_body) {
                unplace(*r);
                place(*r);
            }
        }
        for (WheelCollider* w : wheels) {
            BodyRecord* owner = owner_of(w->game_object());
            if (!owner && !w->warned_) {
                w->warned_ = true;
                log_error("WheelCollider on '" + w->game_object().name() +
                          "' has no Rigidbody on its object or above it; it does nothing");
            }
            if (owner == w->body_) {
                continue;
            }
            if (w->body_) {
                std::erase(w->body_->wheels, w);
                w->body_->wheels_dirty = true;
            }
            w->body_ = owner;
            if (owner) {
                owner->wheels.push_back(w);
                owner->wheels_dirty = true;
            }
        }
        for (auto& b : bodies) {
            if (b->shape_dirty) {
                rebuild_body(*b);
            }
            if (b->wheels_dirty) {
                rebuild_vehicle(*b);
            }
        }
        structure_dirty = false;
    }

    // --- Every step --------------------------------------------------------------------------

    // Copies each wheel collider's fields into Bullet's wheel, in the
    // body's centre-of-mass frame.
    void sync_wheels(BodyRecord& b, const Pose& body_pose) {
        const glm::quat to_local = glm::conjugate(body_pose.rotation);
        const float mass = std::max(b.rigidbody->mass(), 1e-3f);
        const Transform& body_transform = b.rigidbody->transform();
        b.wheel_rotations.resize(b.wheels.size());
        for (std::size_t i = 0; i < b.wheels.size(); ++i) {
            const WheelCollider& w = *b.wheels[i];
            btWheelInfo& info = b.vehicle->getWheelInfo(static_cast<int>(i));
            const Transform& t = w.transform();
            glm::vec3 offset;
            glm::quat relative;
            if (t.parent() == &body_transform) {
                // The usual case, a wheel right below the body: its local
                // pose is its pose in the body.
                offset = body_transform.local_scale * t.local_position;
                relative = t.local_rotation;
            } else {
                const Pose wheel_pose = pose_of(t);
                offset = to_local * (wheel_pose.position - body_pose.position);
                relative = to_local * wheel_pose.rotation;
            }
            b.wheel_rotations[i] = relative;
            info.m_chassisConnectionPointCS = to_bt(offset - b.center_of_mass);
            info.m_wheelDirectionCS = to_bt(relative * glm::vec3(0, -1, 0));
            info.m_wheelAxleCS = to_bt(relative * glm::vec3(-1, 0, 0));
            info.m_wheelsRadius = std::max(k_min_wheel_radius, w.radius);
            const float travel = std::max(0.0f, w.suspension_distance);
            info.m_suspensionRestLength1 = travel;
            info.m_maxSuspensionTravelCm = travel * 100.0f;
            // Bullet's suspension constants are per kilogram of the body.
            info.m_suspensionStiffness = std::max(0.0f, w.spring) / mass;
            info.m_wheelsDampingCompression = std::max(0.0f, w.damper) / mass;
            info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
            info.m_frictionSlip = std::max(0.0f, w.friction);
            info.m_rollInfluence = std::clamp(w.roll_influence, 0.0f, 1.0f);
            info.m_maxSuspensionForce = k_max_suspension_force;
            info.m_steering = glm::radians(w.steer_angle);
        }
    }

    void before_step() {
        for (auto& r : colliders) {
            if (r->placed && r->collider->is_trigger != r->trigger) {
                structure_dirty = true;
            }
        }
        if (structure_dirty) {
            take_in_changes();
        }
        for (auto& b : bodies) {
            if (!b->in_world) {
                continue;
            }
            const Pose p = pose_of(b->rigidbody->transform());
            if (b->rigidbody->is_kinematic()) {
                b->body->setWorldTransform(
                    to_bt(p.rotation, p.position + p.rotation * b->center_of_mass));
            } else if (!same_pose({b->written_position, b->written_rotation}, p.position,
                                  p.rotation)) {
                // Game code moved the body (a reset, a teleport): go there,
                // keeping the velocity.
                const btTransform t =
                    to_bt(p.rotation, p.position + p.rotation * b->center_of_mass);
                b->body->setWorldTransform(t);
                b->body->setInterpolationWorldTransform(t);
                b->body->activate(true);
            }
            b->velocity_before_step = to_glm(b->body->getLinearVelocity());
            if (b->vehicle) {
                sync_wheels(*b, p);
            }
        }
        for (auto& r : colliders) {
            if (!r->object) {
                continue;
            }
            const Pose p = collider_pose(*r);
            if (!same_pose({r->synced_position, r->synced_rotation}, p.position, p.rotation)) {
                r->object->setWorldTransform(to_bt(p.rotation, p.position));
                world->updateSingleAabb(r->object.get());
                r->synced_position = p.position;
                r->synced_rotation = p.rotation;
            }
        }
    }

    void after_step(float dt) {
        for (auto& b : bodies) {
            if (!b->in_world) {
                continue;
            }
            Transform& t = b->rigidbody->transform();
            if (!b->rigidbody->is_kinematic() && b->body->isActive()) {
                // (A sleeping body has not moved; its transform is as written.)
                const btTransform& bt = b->body->getWorldTransform();
                const glm::quat rotation = glm::normalize(to_glm(bt.getRotation()));
                set_pose(t, to_glm(bt.getOrigin()) - rotation * b->center_of_mass, rotation);
                if (t.parent()) {
                    const Pose p = pose_of(t);
                    b->written_position = p.position;
                    b->written_rotation = p.rotation;
                } else {
                    b->written_position = t.local_position;
                    b->written_rotation = t.local_rotation;
                }
            } else if (b->rigidbody->is_kinematic()) {
                const Pose p = pose_of(t);
                b->written_position = p.position;
                b->written_rotation = p.rotation;
            }
            if (b->vehicle) {
                read_wheels(*b, dt);
            }
        }
    }

    void read_wheels(BodyRecord& b, float dt) {
        const Pose body_pose{b.written_position, b.written_rotation};
        // The vehicle cast its rays before the step; the wheels hang from
        // where the body is now, after it.
        const btTransform& chassis = b.body->getWorldTransform();
        const Transform& body_transform = b.rigidbody->transform();
        const glm::quat to_local = glm::conjugate(body_pose.rotation);
        for (std::size_t i = 0; i < b.wheels.size(); ++i) {
            WheelCollider& w = *b.wheels[i];
            const btWheelInfo& info = b.vehicle->getWheelInfo(static_cast<int>(i));
            const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
            if (info.m_steering != w.steer_radians_) {
                w.steer_radians_ = info.m_steering;
                w.steer_rotation_ = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
            }
            const glm::quat steered = body_pose.rotation * b.wheel_rotations[i] * w.steer_rotation_;
            w.grounded_ = ray.m_isInContact;
            w.compression_ = std::max(0.0f, info.m_suspensionRestLength1 - ray.m_suspensionLength);
            if (ray.m_isInContact) {
                // Rolling without slip: the ground speed of the hub along the
                // wheel's own heading.
                const glm::vec3 normal = to_glm(ray.m_contactNormalWS);
                glm::vec3 heading = steered * glm::vec3(0, 0, 1);
                heading -= normal * glm::dot(heading, normal);
                const float len = glm::length(heading);
                const btVector3 arm = chassis.getBasis() * info.m_chassisConnectionPointCS;
                const glm::vec3 hub_velocity = to_glm(b.body->getVelocityInLocalPoint(arm));
                w.rpm_ = len > 1e-4f ? rpm_from_speed(glm::dot(heading / len, hub_velocity),
                                                      info.m_wheelsRadius)
                                     : 0.0f;
            } else if (w.brake_torque > 0.0f) {
                w.rpm_ = 0.0f;
            } else {
                w.rpm_ *= k_free_spin_kept_per_step;
            }
            constexpr float k_turn = 2.0f * std::numbers::pi_v<float>;
            w.spin_ = std::fmod(w.spin_ + w.rpm_ / 60.0f * k_turn * dt, k_turn);
            const btVector3 hard_point = chassis * info.m_chassisConnectionPointCS;
            const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
            w.pose_position_ = to_glm(hard_point + down * ray.m_suspensionLength);
            w.pose_rotation_ =
                glm::normalize(steered * glm::angleAxis(w.spin_, glm::vec3(1, 0, 0)));
            w.simulated_ = true;
            if (Transform* model = w.model.get()) {
                if (model->parent() == &body_transform && !body_transform.parent()) {
                    // A model right below a root body: no need to look the
                    // body's pose up again.
                    model->local_position = (to_local * (w.pose_position_ - body_pose.position)) /
                                            body_transform.local_scale;
                    model->local_rotation = glm::normalize(to_local * w.pose_rotation_);
                } else {
                    set_pose(*model, w.pose_position_, w.pose_rotation_);
                }
            }
        }
    }

    Side side_of(const btCollisionObject* object, int child_index) const {
        Side s;
        if (object->getUserIndex() == BodyRecord::k_user_index) {
            const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
            if (!b->compound_children.empty()) {
                const std::size_t i = child_index >= 0 && static_cast<std::size_t>(child_index) <
                                                              b->compound_children.size()
                                          ? static_cast<std::size_t>(child_index)
                                          : 0;
                s.collider = b->compound_children[i]->collider;
            }
            s.rigidbody = b->rigidbody;
            s.velocity = b->velocity_before_step;
        } else if (object->getUserIndex() == ColliderRecord::k_user_index) {
            const auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
            s.collider = r->collider;
            if (r->follows) {
                s.rigidbody = r->follows->rigidbody;
                s.velocity = r->follows->velocity_before_step;
            }
        }
        return s;
    }

    // Finds the pairs that began touching in this step. A pair starts when a
    // contact point actually overlaps and lasts while Bullet keeps its
    // manifold, so a resting contact does not flicker in and out.
    void gather_contacts() {
        touching_next.clear();
        events.clear();
        const int manifolds = dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            const int points = manifold->getNumContacts();
            if (points == 0) {
                continue;
            }
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            const PairKey key = key_of(a, b);
            const bool was = std::binary_search(touching.begin(), touching.end(), key);
            int deepest = -1;
            for (int p = 0; p < points; ++p) {
                if (manifold->getContactPoint(p).getDistance() < 0.0f &&
                    (deepest < 0 || manifold->getContactPoint(p).getDistance() <
                                        manifold->getContactPoint(deepest).getDistance())) {
                    deepest = p;
                }
            }
            if (!was && deepest < 0) {
                continue;
            }
            touching_next.push_back(key);
            if (was) {
                continue;
            }
            const btManifoldPoint& point = manifold->getContactPoint(deepest);
            ContactEvent e;
            e.trigger = !a->hasContactResponse() || !b->hasContactResponse();
            e.a = side_of(a, point.m_index0);
            e.b = side_of(b, point.m_index1);
            if (!e.a.collider || !e.b.collider ||
                (e.a.rigidbody && e.a.rigidbody == e.b.rigidbody)) {
                continue;  // a body touching its own trigger is not news
            }
            e.point = to_glm(point.getPositionWorldOnB());
            e.normal_toward_a = to_glm(point.m_normalWorldOnB);
            events.push_back(std::move(e));
        }
        // A body of several colliders meets the ground in one manifold per
        // child; the pair counts once.
        std::sort(touching_next.begin(), touching_next.end());
        touching_next.erase(std::unique(touching_next.begin(), touching_next.end()),
                            touching_next.end());
        touching.swap(touching_next);
    }

    static void notify(const Side& self, const Side& other, const ContactEvent& e, bool self_is_a) {
        Collider* self_collider = self.collider.get();
        Collider* other_collider = other.collider.get();
        if (!self_collider || !other_collider) {
            return;
        }
        Collision collision;
        if (!e.trigger) {
            collision.collider = other_collider;
            collision.game_object = &other_collider->game_object();
            collision.rigidbody = other.rigidbody.get();
            collision.relative_velocity = self.velocity - other.velocity;
            collision.point = e.point;
            collision.normal = self_is_a ? e.normal_toward_a : -e.normal_toward_a;
        }
        GameObject* receivers[2] = {&self_collider->game_object(), nullptr};
        if (Rigidbody* rb = self.rigidbody.get(); rb && &rb->game_object() != receivers[0]) {
            receivers[1] = &rb->game_object();
        }
        for (GameObject* object : receivers) {
            if (!object) {
                continue;
            }
            // By index: a callback may add components to its object.
            for (std::size_t i = 0; i < object->components().size(); ++i) {
                Behaviour& c = *object->components()[i];
                if (!c.is_active_and_enabled()) {
                    continue;
                }
                if (e.trigger) {
                    c.on_trigger_enter(*other_collider);
                } else {
                    c.on_collision_enter(collision);
                }
            }
        }
    }

    void deliver_events() {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const ContactEvent& e = events[i];
            notify(e.a, e.b, e, true);
            notify(e.b, e.a, e, false);
        }
        events.clear();
    }
};

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    register_physics_properties();
    services().physics = this;
    if (World* w = services().world) {
        // Components enabled before the physics world existed join now.
        for (Behaviour* b : w->behaviours()) {
            if (!b->is_active_and_enabled()) {
                continue;
            }
            if (auto* rb = dynamic_cast<Rigidbody*>(b)) {
                add_body(*rb);
            } else if (auto* c = dynamic_cast<Collider*>(b)) {
                add_collider(*c);
            } else if (auto* wheel = dynamic_cast<WheelCollider*>(b)) {
                add_wheel(*wheel);
            }
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& r : impl_->colliders) {
        r->collider->world_ = nullptr;
        r->collider->record_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rigidbody->world_ = nullptr;
        b->rigidbody->record_ = nullptr;
    }
    for (WheelCollider* w : impl_->wheels) {
        w->world_ = nullptr;
        w->body_ = nullptr;
    }
    impl_.reset();
    if (services().physics == this) {
        services().physics = nullptr;
    }
}

void PhysicsWorld::physics_step(double dt) {
    Impl& m = *impl_;
    m.before_step();
    bare_bullet_step(dt);
    ++steps_;
    m.after_step(static_cast<float>(dt));
    m.gather_contacts();
    m.deliver_events();
}

void PhysicsWorld::on_scene_loaded(const SceneEntry&) {
    // The scene's own components have left (they were disabled as it
    // unloaded); what remains is kept across loads and joins the new world.
    impl_->drop_bullet_objects();
    impl_->destroy_bullet_world();
    impl_->create_bullet_world();
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::set_gravity(glm::vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(bullet::to_bt(g));
    for (auto& b : impl_->bodies) {
        if (b->body) {
            impl_->apply_settings(*b);
        }
    }
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           RaycastHit* hit) const {
    const float len = glm::length(direction);
    if (len < 1e-6f || !(max_distance > 0.0f)) {
        return false;
    }
    const btVector3 from = bullet::to_bt(origin);
    const btVector3 to = bullet::to_bt(origin + direction / len * max_distance);

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normal_in_world) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
        }
    } callback(from, to);
    impl_->world->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (hit) {
        const Side s = impl_->side_of(callback.m_collisionObject, callback.child);
        hit->point = bullet::to_glm(callback.m_hitPointWorld);
        hit->normal = glm::normalize(bullet::to_glm(callback.m_hitNormalWorld));
        hit->distance = callback.m_closestHitFraction * max_distance;
        hit->collider = s.collider.get();
        hit->rigidbody = s.rigidbody.get();
    }
    return true;
}

void PhysicsWorld::collect_debug_lines(DebugLines& out) {
    out.clear();
    impl_->debug_drawer.out = &out;
    impl_->world->debugDrawWorld();
    for (auto& b : impl_->bodies) {
        if (b->vehicle) {
            b->vehicle->debugDraw(&impl_->debug_drawer);  // axles and suspension rays
        }
    }
    impl_->debug_drawer.out = nullptr;
}

void PhysicsWorld::bare_bullet_step(double dt) {
    // The vehicles push on their springs and tyres before Bullet integrates,
    // not after as a Bullet action would: then a parked vehicle's spring
    // push cancels the step's gravity instead of leaving a step of upward
    // velocity in the body that it never moves by.
    for (auto& b : impl_->bodies) {
        if (b->vehicle && b->in_world) {
            b->vehicle->updateVehicle(static_cast<btScalar>(dt));
        }
    }
    // No substeps: the frame already calls this once per fixed step.
    impl_->world->stepSimulation(static_cast<btScalar>(dt), 0);
}

// --- Registration --------------------------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& collider) {
    if (collider.world_) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    collider.world_ = this;
    collider.record_ = record.get();
    impl_->colliders.push_back(std::move(record));
    impl_->structure_dirty = true;
}

void PhysicsWorld::remove_collider(Collider& collider) {
    Impl& m = *impl_;
    ColliderRecord* r = collider.record_;
    collider.world_ = nullptr;
    collider.record_ = nullptr;
    if (!r) {
        return;
    }
    m.unplace(*r);
    std::erase_if(m.colliders,
                  [r](const std::unique_ptr<ColliderRecord>& p) { return p.get() == r; });
}

void PhysicsWorld::add_body(Rigidbody& body) {
    if (body.world_) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    body.world_ = this;
    body.record_ = record.get();
    impl_->bodies.push_back(std::move(record));
    // Colliders and wheels below it may have been static so far.
    impl_->structure_dirty = true;
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    Impl& m = *impl_;
    BodyRecord* b = body.record_;
    if (b && b->body) {
        body.velocity_ = bullet::to_glm(b->body->getLinearVelocity());
        body.angular_velocity_ = bullet::to_glm(b->body->getAngularVelocity());
    }
    body.world_ = nullptr;
    body.record_ = nullptr;
    if (!b) {
        return;
    }
    m.destroy_vehicle(*b);
    for (auto& r : m.colliders) {
        if (r->body == b || r->follows == b || r->left_out_of == b) {
            m.unplace(*r);
        }
    }
    for (WheelCollider* w : m.wheels) {
        if (w->body_ == b) {
            w->body_ = nullptr;
        }
    }
    if (b->body && b->in_world) {
        m.forget_pairs_of(b->body.get());
        m.world->removeRigidBody(b->body.get());
    }
    std::erase_if(m.bodies, [b](const std::unique_ptr<BodyRecord>& p) { return p.get() == b; });
    m.structure_dirty = true;
}

void PhysicsWorld::add_wheel(WheelCollider& wheel) {
    if (wheel.world_) {
        return;
    }
    wheel.world_ = this;
    wheel.body_ = nullptr;
    impl_->wheels.push_back(&wheel);
    impl_->structure_dirty = true;
}

void PhysicsWorld::remove_wheel(WheelCollider& wheel) {
    Impl& m = *impl_;
    if (BodyRecord* b = wheel.body_) {
        // The vehicle holds the wheel; it is rebuilt without it next step.
        m.destroy_vehicle(*b);
        std::erase(b->wheels, &wheel);
        b->wheels_dirty = true;
        m.structure_dirty = true;
    }
    wheel.world_ = nullptr;
    wheel.body_ = nullptr;
    std::erase(m.wheels, &wheel);
}

void PhysicsWorld::body_changed(Rigidbody& body) {
    BodyRecord* b = body.record_;
    if (!b || !b->body) {
        return;
    }
    const bool was_kinematic =
        (b->body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (was_kinematic != body.is_kinematic()) {
        b->shape_dirty = true;  // another filter group: re-added next step
        impl_->structure_dirty = true;
    }
    impl_->apply_settings(*b);
}

void PhysicsWorld::center_of_mass_changed(Rigidbody& body) {
    BodyRecord* b = body.record_;
    if (!b || !b->body || b->shape_dirty) {
        return;  // taken in with the body's next rebuild
    }
    if (!body.custom_center_) {
        body.center_of_mass_ = impl_->centroid(*b);
    }
    impl_->move_center_of_mass(*b, body.center_of_mass_);
}

void PhysicsWorld::set_body_velocity(Rigidbody& body) {
    if (BodyRecord* b = body.record_; b && b->body) {
        b->body->setLinearVelocity(bullet::to_bt(body.velocity_));
        b->body->setAngularVelocity(bullet::to_bt(body.angular_velocity_));
        b->body->activate(true);
    }
}

glm::vec3 PhysicsWorld::body_velocity(const Rigidbody& body) const {
    const BodyRecord* b = body.record_;
    if (!b || !b->body) {
        return body.velocity_;
    }
    return bullet::to_glm(b->body->getLinearVelocity());
}

glm::vec3 PhysicsWorld::body_angular_velocity(const Rigidbody& body) const {
    const BodyRecord* b = body.record_;
    return b && b->body ? bullet::to_glm(b->body->getAngularVelocity()) : body.angular_velocity_;
}

}  // namespace engine
