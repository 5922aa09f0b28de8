/*
 * Keeps Bullet's objects and the engine's components in step, in both directions.
 * take_in_changes() settles whether a collider becomes a child of a body's compound, gets an
 * object of its own or is left out, then rebuilds the bodies and vehicles marked dirty.
 * before_step() runs it when structure_dirty is set and then hands Bullet the poses game code
 * changed; after_step() writes the results back. The two share written_position and
 * written_rotation: a transform that differs from them was moved by game code, and they are the
 * pose a body returns to when its state goes bad. Bullet places a body by its centre of mass, so
 * body poses are shifted by center_of_mass on the way in and out.
 */
#include "engine/physics/physics_world_impl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/wheel_sync.h"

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
// Bullet's named groups use bits 0 to 5, so bit 6 (64) is the first free one.
constexpr int moving_trigger = 1 << 6;
constexpr int all = btBroadphaseProxy::AllFilter;

// A pair is considered only when each side's mask contains the other's group. Scenery meets a
// moving trigger because scenery_mask keeps bit 64 and moving_trigger_mask names scenery; two
// moving triggers never meet, as their mask lacks their own group.
constexpr int dynamic_mask = all;
constexpr int kinematic_mask = all & ~(scenery | kinematic);
constexpr int scenery_mask = all & ~(scenery | kinematic | still_trigger);
constexpr int still_trigger_mask = dynamic | kinematic | moving_trigger;
constexpr int moving_trigger_mask = dynamic | kinematic | scenery | still_trigger;
}  // namespace filter

// Two rotations closer than this (1 - |dot|) count as the same pose.
constexpr float k_rotation_epsilon = 1e-7f;
// Inertia of a body without colliders: a ball of this radius.
constexpr float k_bare_body_radius = 0.5f;  // metres
// A centre of mass moved further than this drops the body's cached contacts.
constexpr float k_contact_refresh_shift = 1e-3f;  // metres

bool same_pose(const Pose& a, glm::vec3 position, const glm::quat& rotation) {
    if (a.position == position && a.rotation == rotation) {
        return true;  // the usual answer for scenery and parked bodies, found cheaply
    }
    // The absolute value is there because q and -q are the same rotation. 1 - |dot| is about the
    // angle squared over 8, so the limit of 1e-7 lies near 0.0009 radians.
    return math::approx_equal(a.position, position) &&
           1.0f - std::abs(glm::dot(a.rotation, rotation)) < k_rotation_epsilon;
}

}  // namespace

PhysicsWorld::Impl::Impl() = default;

PhysicsWorld::Impl::~Impl() {
    // The objects leave first, because they are removed through the world.
    drop_bullet_objects();
    destroy_bullet_world();
}

// --- The Bullet world --------------------------------------------------------------------

void PhysicsWorld::Impl::create_bullet_world() {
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
    world_touched = false;
}

// Code that adds objects comes through here, which makes the world on first use. Code that removes
// them uses `world` directly, since an object inside Bullet means the world exists.
btDiscreteDynamicsWorld& PhysicsWorld::Impl::bullet_world() {
    if (!world) {
        create_bullet_world();
    }
    return *world;
}

void PhysicsWorld::Impl::destroy_bullet_world() {
    // The reverse of the order of creation: the world points at the other four, and the dispatcher
    // at the configuration.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

// Empties Bullet but keeps the records, so the next take_in_changes() builds the objects again.
// Shapes are kept as built, and the velocities are saved for create_body().
void PhysicsWorld::Impl::drop_bullet_objects() {
    for (auto& b : bodies) {
        destroy_vehicle(*b);
        if (b->body) {
            b->rigidbody->velocity_ = to_glm(b->body->getLinearVelocity());
            b->rigidbody->angular_velocity_ = to_glm(b->body->getAngularVelocity());
            if (b->in_world) {
                world->removeRigidBody(b->body.get());
            }
        }
        // The body points at the compound as its shape, so it goes first.
        b->body.reset();
        b->compound.reset();
        b->in_world = false;
        b->colliders.clear();
        b->compound_children.clear();
        b->shape_dirty = true;
        // The wheel list and the wheels' body_ stay valid, as the body records do; only the
        // vehicle has to be built again.
        b->wheels_dirty = true;
    }
    for (auto& r : colliders) {
        r->moved.stop();
        if (r->object) {
            world->removeRigidBody(r->object.get());
            r->object.reset();
        }
        r->body = nullptr;
        r->follows = nullptr;
        r->left_out_of = nullptr;
        r->placed = false;
    }
    contacts.clear();
    structure_dirty = true;
}

Pose PhysicsWorld::Impl::collider_pose(const ColliderRecord& r) const {
    return r.collider->transform().world_pose(r.local_offset);
}

// --- Structure: who belongs to which body ------------------------------------------------

BodyRecord* PhysicsWorld::Impl::owner_of(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const Rigidbody* rb = o->get_component<Rigidbody>()) {
            // A Rigidbody without a record is not in the physics world, so the search goes on to
            // the next one above.
            if (rb->record_) {
                return rb->record_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::place(ColliderRecord& r) {
    // Set before the early returns: a refused or left-out collider counts as placed too, so its
    // error line is not repeated at each take-in.
    r.placed = true;
    r.trigger = r.collider->is_trigger;
    // The shape outlives unplace(), so moving to another owner does not build it again and does
    // not pick up changed shape fields.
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
        // Bullet's triangle meshes and heightfields are meant for static or kinematic objects, not
        // for bodies driven by forces.
        if (concave && !owner->rigidbody->is_kinematic()) {
            log_error(std::string(r.collider->kind() == ColliderKind::mesh ? "MeshCollider"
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
    // Zero mass makes the object static. There is no motion state, as poses are written to the
    // object directly.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.shape.get());
    info.m_startWorldTransform = to_bt(p.rotation, p.position);
    r.object = std::make_unique<btRigidBody>(info);
    r.object->setUserPointer(&r);
    r.object->setUserIndex(ColliderRecord::k_user_index);
    int group = filter::scenery;
    int mask = filter::scenery_mask;
    if (r.trigger) {
        // Bullet still finds the overlaps of such an object, but the solver does not push anything
        // apart for them.
        r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        group = r.follows ? filter::moving_trigger : filter::still_trigger;
        mask = r.follows ? filter::moving_trigger_mask : filter::still_trigger_mask;
    }
    if (r.follows) {
        r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet passes over a pair when both sides sleep; kept awake, the trigger still meets a
        // body that is at rest.
        r.object->setActivationState(DISABLE_DEACTIVATION);
    }
    bullet_world().addRigidBody(r.object.get(), group, mask);
    world_touched = true;
    // What Bullet now holds; sync_collider() measures later moves against it.
    r.synced_position = p.position;
    r.synced_rotation = p.rotation;
    r.moved.start(*r.transform, moved_colliders);  // the first step looks once
    // Room for the case that each watched collider moves in the same step, so that collecting them
    // does not allocate.
    moved_scratch.reserve(moved_colliders.watch_count());
}

// Undoes place() apart from the built shape. It also works on a record that never got an object or
// a body, where it only resets fields.
void PhysicsWorld::Impl::unplace(ColliderRecord& r) {
    r.moved.stop();
    if (r.object) {
        contacts.forget(r.object.get());
        world->removeRigidBody(r.object.get());
        r.object.reset();
    }
    if (BodyRecord* b = r.body) {
        std::erase(b->colliders, &r);
        // The compound must let go of the shape now: the record may be
        // about to die with its collider.
        for (std::size_t i = 0; i < b->compound_children.size(); ++i) {
            if (b->compound_children[i] == &r) {
                // Removing B from A, B, C, D leaves A, D, C in both lists. A collider whose body
                // has not been rebuilt yet is not in the list, and the loop finds nothing.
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

// Makes an empty body outside the world. The dirty flags set here have rebuild_body() fill it and
// add it later in the same take_in_changes().
void PhysicsWorld::Impl::create_body(BodyRecord& b) {
    b.compound = std::make_unique<btCompoundShape>(true, 8);
    btRigidBody::btRigidBodyConstructionInfo info(b.rigidbody->mass(), nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyRecord::k_user_index);
    b.body->setLinearVelocity(to_bt(b.rigidbody->velocity_));
    b.body->setAngularVelocity(to_bt(b.rigidbody->angular_velocity_));
    b.shape_dirty = true;
    b.wheels_dirty = true;
}

// Needs b.body and b.compound, and can be called repeatedly. It wakes the body, so that a changed
// setting shows on one that was asleep.
void PhysicsWorld::Impl::apply_settings(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    body.setDamping(rb.drag(), rb.angular_drag());
    if (rb.is_kinematic()) {
        // Zero mass is infinite mass to Bullet: contacts do not push a kinematic body.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to compute an inertia from, so a solid ball stands in:
        // 0.4 × mass × radius². A mass of 10 gives 0.4 × 10 × 0.25 = 1 about each axis.
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(rb.mass(), inertia);
        } else {
            inertia.setValue(1, 1, 1);
            inertia *= 0.4f * rb.mass() * k_bare_body_radius * k_bare_body_radius;
        }
        body.setMassProps(rb.mass(), inertia);
    }
    // Bullet keeps the inertia in world axes separately, so it has to be derived again from the
    // new values.
    body.updateInertiaTensor();
    if (rb.use_gravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.is_kinematic() ? btVector3(0, 0, 0) : to_bt(gravity));
    } else {
        // The flag keeps the world's own gravity from being put back when the body is added or the
        // world's gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.activate(true);
}

glm::vec3 PhysicsWorld::Impl::centroid(const BodyRecord& b) const {
    const Pose body_pose = b.rigidbody->transform().world_pose();
    // Only the rotation is undone, not the scale, so the result is in metres along the body's
    // axes.
    const glm::quat to_local = glm::conjugate(body_pose.rotation);
    glm::vec3 sum{0.0f};
    float volume = 0.0f;
    for (const ColliderRecord* c : b.colliders) {
        const Pose p = collider_pose(*c);
        sum += c->volume * (to_local * (p.position - body_pose.position));
        volume += c->volume;
    }
    // A volume of 1 at x = 0 and one of 3 at x = 2 give (0 + 6) / 4 = 1.5. Without any volume the
    // centre is the body's origin.
    return volume > 0.0f ? sum / volume : glm::vec3(0.0f);
}

// Moves the centre without moving the shapes: the children shift back by as much as the body's
// origin shifts forward. Taking the centre of an upright body from y = 0 to y = -0.5 moves a child
// at y = 1 to 1.5 while the body sinks 0.5, so the child stays where it was.
void PhysicsWorld::Impl::move_center_of_mass(BodyRecord& b, glm::vec3 local) {
    const glm::vec3 delta = local - b.center_of_mass;
    if (glm::dot(delta, delta) == 0.0f) {
        return;
    }
    const btVector3 shift = to_bt(delta);
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        btTransform t = b.compound->getChildTransform(i);
        t.setOrigin(t.getOrigin() - shift);
        // False puts off the bounds, which are computed once after the loop.
        b.compound->updateChildTransform(i, t, false);
    }
    b.compound->recalculateLocalAabb();
    btTransform t = b.body->getWorldTransform();
    const btVector3 world_shift = t.getBasis() * shift;
    t.setOrigin(t.getOrigin() + world_shift);
    b.body->setWorldTransform(t);
    // For a kinematic body Bullet takes the difference between the two transforms as its motion,
    // so both must move together.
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

// Takes the body out of Bullet, refills its compound around the current centre of mass and adds it
// again at its transform's pose. Needs create_body() to have run.
void PhysicsWorld::Impl::rebuild_body(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    const bool was_in_world = b.in_world;
    const btVector3 old_center = b.body->getCenterOfMassPosition();
    if (b.in_world) {
        // Contacts that go on through a rebuild therefore count as new ones.
        contacts.forget(b.body.get());
        world->removeRigidBody(b.body.get());
        b.in_world = false;
    }
    // From the back, so no other child has to move into a gap.
    while (b.compound->getNumChildShapes() > 0) {
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    b.compound_children.clear();

    const Pose body_pose = rb.transform().world_pose();
    const glm::quat to_local = glm::conjugate(body_pose.rotation);
    if (!rb.custom_center_) {
        rb.center_of_mass_ = centroid(b);
    }
    b.center_of_mass = rb.center_of_mass_;
    for (ColliderRecord* c : b.colliders) {
        const Pose p = collider_pose(*c);
        // Child poses are relative to the centre of mass: a collider 1 m above the body's origin
        // sits at 0.75 when the centre is at 0.25.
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
        // The velocity of a point is that of the centre plus spin × offset. Spinning at 2 rad/s
        // about z, a centre moved 0.5 m along x gains 1 m/s along y.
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
    // Must come before the add as well, because Bullet decides by the mass set here whether the
    // body enters as static.
    apply_settings(b);
    bullet_world().addRigidBody(b.body.get(),
                                rb.is_kinematic() ? filter::kinematic : filter::dynamic,
                                rb.is_kinematic() ? filter::kinematic_mask : filter::dynamic_mask);
    world_touched = true;
    apply_settings(b);  // addRigidBody resets gravity to the world's
    if (rb.is_kinematic() || b.vehicle || !b.wheels.empty()) {
        // Kinematic bodies report their motion only while active; a parked
        // vehicle must still hear its throttle.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // setActivationState() cannot leave DISABLE_DEACTIVATION, so a body that used to be
        // kinematic or to have wheels needs the forced form before it can sleep again.
        b.body->forceActivationState(ACTIVE_TAG);
    }
    b.in_world = true;
    // Otherwise before_step() would take the pose just applied for a move by game code.
    b.written_position = body_pose.position;
    b.written_rotation = body_pose.rotation;
    b.shape_dirty = false;
}

void PhysicsWorld::Impl::destroy_vehicle(BodyRecord& b) {
    // The vehicle points at the raycaster, so it goes first.
    b.vehicle.reset();
    b.raycaster.reset();
    b.wheel_inputs.clear();  // a new vehicle's wheels hold nothing yet
}

void PhysicsWorld::Impl::rebuild_vehicle(BodyRecord& b) {
    destroy_vehicle(b);
    // Cleared before the early return, so a body that lost its last wheel is not visited again for
    // it.
    b.wheels_dirty = false;
    if (b.wheels.empty()) {
        return;
    }
    b.raycaster = std::make_unique<WheelRaycaster>(bullet_world(), *b.body);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_maxSuspensionForce = WheelSync::k_max_suspension_force;
    b.vehicle = std::make_unique<WheeledVehicle>(tuning, b.body.get(), b.raycaster.get());
    // Bullet's vehicle assumes z up unless told otherwise.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (WheelCollider* w : b.wheels) {
        b.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            std::max(0.0f, w->suspension_distance),
                            std::max(WheelSync::k_min_wheel_radius, w->radius), tuning, false);
    }
    // Same order as the addWheel() calls: index i means the same wheel in Bullet's vehicle and in
    // this list.
    b.vehicle->wheels = b.wheels;
    b.body->setActivationState(DISABLE_DEACTIVATION);
    // Brings in the wheels' current fields before the vehicle's first update.
    WheelSync::write(b, b.rigidbody->transform().world_pose());
}

void PhysicsWorld::Impl::take_in_changes() {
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
        // left_out_of counts as a current owner, and refused colliders are skipped, because
        // neither has a `body` and both would otherwise look moved at each pass. A trigger is
        // judged by the body it follows.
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
        // The old owner's record still exists here: remove_body() nulls body_ in its wheels before
        // it frees the record.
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
    // Last, because the loops above only mark bodies dirty: one that gained ten colliders is
    // rebuilt once.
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

const Pose& PhysicsWorld::Impl::body_pose(BodyRecord& b) {
    const Transform& t = b.rigidbody->transform();
    const std::uint32_t revision = t.revision();
    // Works the world pose out again only when the revision has changed, so it relies on
    // revision() changing with the world pose, moves of a parent included. seen_known covers the
    // first call, when no revision has been seen.
    if (!b.seen_known || revision != b.seen_revision) {
        b.seen_pose = t.world_pose();
        b.seen_revision = revision;
        b.seen_known = true;
    }
    return b.seen_pose;
}

void PhysicsWorld::Impl::before_step() {
    // is_trigger is a plain field that announces no change, so it is compared here each step.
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
        Pose p = body_pose(*b);
        // Where the last step left it (the usual answer) is a finite pose.
        const bool as_written =
            p.position == b->written_position && p.rotation == b->written_rotation;
        // Testing only changed poses is enough, as a NaN is unequal to everything and can never
        // pass for as_written.
        if (!as_written && (!math::is_finite(p.position) || !math::is_finite(p.rotation))) {
            // An infinite position or a NaN from game code would spread
            // through Bullet into every body this one touches.
            log_error("Rigidbody on '" + b->rigidbody->game_object().name() +
                      "' was moved to a pose that is not a number; it stays at its last good pose");
            p = {b->written_position, b->written_rotation};
            // The transform is put right too, so the error is not logged again next step.
            b->rigidbody->transform().set_world_pose(p.position, p.rotation);
        }
        if (b->rigidbody->is_kinematic()) {
            // Only the world transform is set: Bullet works out a kinematic body's velocity from
            // how far this lies from the previous one, and that velocity carries along what rests
            // on it.
            b->body->setWorldTransform(
                to_bt(p.rotation, p.position + p.rotation * b->center_of_mass));
        } else if (!as_written &&
                   !same_pose({b->written_position, b->written_rotation}, p.position, p.rotation)) {
            // Game code moved the body (a reset, a teleport): go there,
            // keeping the velocity.
            const btTransform t = to_bt(p.rotation, p.position + p.rotation * b->center_of_mass);
            b->body->setWorldTransform(t);
            b->body->setInterpolationWorldTransform(t);
            // A sleeping body would otherwise hang where it was put.
            b->body->activate(true);
        }
        // The solver changes the velocity during the step, so the speed of an impact has to be
        // noted now.
        b->velocity_before_step = to_glm(b->body->getLinearVelocity());
        if (b->vehicle) {
            WheelSync::write(*b, p);
        }
    }
    // After the loop, because a refused body pose is put back there, and triggers below that body
    // must follow the corrected one.
    sync_moved_colliders();
}

void PhysicsWorld::Impl::sync_moved_colliders() {
    moved_scratch.clear();
    moved_colliders.take([this](TransformWatch& w) {
        moved_scratch.push_back(static_cast<ColliderRecord*>(w.owner()));
    });
    // They were filed as they moved; sorting brings back the order in which they were taken in.
    if (moved_scratch.size() > 1) {
        std::sort(
            moved_scratch.begin(), moved_scratch.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; });
    }
    for (ColliderRecord* r : moved_scratch) {
        sync_collider(*r);
    }
}

void PhysicsWorld::Impl::sync_collider(ColliderRecord& r) {
    if (!r.object) {
        return;
    }
    const Pose p = collider_pose(r);
    if (p.position == r.synced_position && p.rotation == r.synced_rotation) {
        r.pose_refused = false;
        return;
    }
    if (!math::is_finite(p.position) || !math::is_finite(p.rotation)) {
        // Logged once per bad spell: the flag is cleared when a finite pose comes in.
        if (!r.pose_refused) {
            r.pose_refused = true;
            log_error("Collider on '" + r.collider->game_object().name() +
                      "' was moved to a pose that is not a number; it stays where it was");
        }
        return;
    }
    r.pose_refused = false;
    // A move within tolerance leaves the synced pose as it was, so slow creeping adds up against
    // it and is applied once the sum is large enough.
    if (!same_pose({r.synced_position, r.synced_rotation}, p.position, p.rotation)) {
        r.object->setWorldTransform(to_bt(p.rotation, p.position));
        // The world does not refresh the bounds of resting objects by itself (see
        // create_bullet_world()), so without this the object would still be found at its old
        // place.
        world->updateSingleAabb(r.object.get());
        r.synced_position = p.position;
        r.synced_rotation = p.rotation;
    }
}

bool PhysicsWorld::Impl::finite_state(const btRigidBody& body) {
    if (body.getActivationState() == DISABLE_SIMULATION) {
        return false;  // Bullet's own verdict: its bounds overflowed
    }
    // Velocities count as well: a NaN there would reach the pose in the next step.
    const btTransform& t = body.getWorldTransform();
    return math::is_finite(to_glm(t.getOrigin())) && math::is_finite(to_glm(t.getRotation())) &&
           math::is_finite(to_glm(body.getLinearVelocity())) &&
           math::is_finite(to_glm(body.getAngularVelocity()));
}

void PhysicsWorld::Impl::reset_to_last_good_pose(BodyRecord& b) {
    log_error("Rigidbody on '" + b.rigidbody->game_object().name() +
              "' left a physics step at a pose or speed physics cannot hold (not a number, or "
              "bounds that overflow); it is put back at its last good pose, at rest");
    const btTransform t =
        to_bt(b.written_rotation, b.written_position + b.written_rotation * b.center_of_mass);
    btRigidBody& body = *b.body;
    // Pose, velocities, their interpolated copies and the forces are all overwritten, as a NaN
    // left in one would spread back into the others.
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // A body in DISABLE_SIMULATION ignores setActivationState(), so it is forced out of that state
    // before the usual one is chosen.
    body.forceActivationState(ACTIVE_TAG);
    if (b.rigidbody->is_kinematic() || b.vehicle || !b.wheels.empty()) {
        body.setActivationState(DISABLE_DEACTIVATION);  // as rebuild_body leaves it
    }
    world->updateSingleAabb(&body);
    b.rigidbody->transform().set_world_pose(b.written_position, b.written_rotation);
    if (b.vehicle) {
        // Its wheels hold the same poison; built afresh before the next step.
        destroy_vehicle(b);
        b.wheels_dirty = true;
        structure_dirty = true;
    }
}

void PhysicsWorld::Impl::after_step(float dt) {
    for (auto& b : bodies) {
        if (!b->in_world) {
            continue;
        }
        Transform& t = b->rigidbody->transform();
        // Checked before anything is written, so a bad state does not reach the transform or the
        // pose kept as the last good one.
        if (!finite_state(*b->body)) {
            reset_to_last_good_pose(*b);
            continue;
        }
        if (!b->rigidbody->is_kinematic() && b->body->isActive()) {
            // (A sleeping body has not moved; its transform is as written.)
            const btTransform& bt = b->body->getWorldTransform();
            const glm::quat rotation = glm::normalize(to_glm(bt.getRotation()));
            // From the centre of mass back to the object's origin: upright, with the centre 0.5
            // above the origin and Bullet's body at y = 3, the transform gets y = 2.5.
            t.set_world_pose(to_glm(bt.getOrigin()) - rotation * b->center_of_mass, rotation);
            // Under a parent the pose is stored as a local one and comes back with rounding. What
            // is kept must be what body_pose() will return next step, or the exact comparison
            // there would fail. Without a parent the local pose is the world pose and can be read
            // directly.
            if (t.parent()) {
                const Pose& p = body_pose(*b);
                b->written_position = p.position;
                b->written_rotation = p.rotation;
            } else {
                b->written_position = t.local_position();
                b->written_rotation = t.local_rotation();
            }
        } else if (b->rigidbody->is_kinematic()) {
            // Game code moves a kinematic body, so nothing is written to its transform; its pose
            // is only kept as the last good one.
            const Pose& p = body_pose(*b);
            b->written_position = p.position;
            b->written_rotation = p.rotation;
        }
        if (b->vehicle) {
            WheelSync::read(*b, dt);
        }
    }
}

}  // namespace engine
