/*
 * Runs one Bullet simulation on behalf of the engine's components. Enabling a component only files
 * a record and raises structure_dirty; its Bullet objects are made at the start of the next step,
 * in Impl::before_step(). Removal acts at once instead, because Bullet and the records hold plain
 * pointers that must not outlast the component. Each component keeps back pointers into this
 * bookkeeping (world_, record_ or body_), which have to be nulled whenever the record behind them
 * goes. Settings and velocities go straight to Bullet once a body exists there; until then they
 * wait in the Rigidbody's own fields.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_allocator.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_properties.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

namespace {
// Before main(): Bullet must never hand a block from one allocator to another.
[[maybe_unused]] const bool k_bullet_allocator = BulletAllocator::install();
}  // namespace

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
            // A collider or wheel may come up before the body it belongs to: add_*() only files
            // it, and owners are looked up in take_in_changes(), when the whole list has been
            // filed.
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

// Components can outlive the physics world, so their back pointers are nulled first. The
// rigidbodies must still exist at impl_.reset(), because dropping the Bullet objects copies their
// last velocities back into them.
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
    // If another PhysicsWorld has taken over the service since, its entry is left alone.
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
    // The dispatcher is made and freed together with the Bullet world, so it is null until the
    // first object has gone in.
    if (m.dispatcher) {
        m.contacts.gather(*m.dispatcher);
    }
    // Game callbacks run last, when the transforms already hold the poses of this step.
    m.contacts.deliver();
}

void PhysicsWorld::on_scene_loaded(const SceneEntry&) {
    // The scene's own components have left (they were disabled as it
    // unloaded); what remains is kept across loads and joins the new world.
    impl_->drop_bullet_objects();
    // A world that never held an object or took a step is kept. The objects had to be dropped
    // first, because they are removed through the world that is freed here.
    if (impl_->world_touched) {
        // The next Bullet object makes a new one (Impl::bullet_world).
        impl_->destroy_bullet_world();
    }
}

bool PhysicsWorld::holds_bullet_world() const {
    return impl_->world != nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::set_gravity(glm::vec3 g) {
    impl_->gravity = g;
    // Without a Bullet world the value just waits in impl_->gravity, where create_bullet_world()
    // picks it up.
    if (impl_->world) {
        impl_->world->setGravity(bullet::to_bt(g));
    }
    // Bullet's setGravity() passes the new value only to bodies that are awake. apply_settings()
    // sets it on sleeping ones too and wakes them, so they start to fall.
    for (auto& b : impl_->bodies) {
        if (b->body) {
            impl_->apply_settings(*b);
        }
    }
}

// Tests what Bullet holds at the moment: colliders that were enabled or moved by game code since
// the last step count only once the next step has taken them in.
bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           RaycastHit* hit) const {
    const float len = glm::length(direction);
    // The negated comparison also turns away a NaN distance, which `max_distance <= 0.0f` would
    // let through.
    if (len < 1e-6f || !(max_distance > 0.0f)) {
        return false;
    }
    if (!impl_->world) {
        return false;  // nothing in it to hit
    }
    const btVector3 from = bullet::to_bt(origin);
    // Dividing by the length makes the ray exactly max_distance long, so the hit fraction converts
    // straight to metres. Direction (0, 0, 5) with max_distance 10 ends 10 m along z, and a
    // fraction of 0.25 means 2.5 m.
    const btVector3 to = bullet::to_bt(origin + direction / len * max_distance);

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Triggers carry CF_NO_CONTACT_RESPONSE, so they drop out here and the ray goes on to
            // what lies behind them.
            return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normal_in_world) override {
            // For a convex child of a compound, Bullet passes the child's index in
            // m_triangleIndex; a plain convex shape comes without shape info and gives -1. The
            // info is only valid during this call, so the index is copied, and a nearer hit
            // overwrites it.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
        }
    } callback(from, to);
    impl_->world->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (hit) {
        const ContactSide s = contact_side_of(callback.m_collisionObject, callback.child);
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
    if (impl_->world) {
        impl_->world->debugDrawWorld();
    }
    for (auto& b : impl_->bodies) {
        if (b->vehicle) {
            // The vehicles are not registered with the Bullet world as actions, so
            // debugDrawWorld() does not reach them.
            b->vehicle->debugDraw(&impl_->debug_drawer);  // axles and suspension rays
        }
    }
    // No pointer to the caller's list outlives the call.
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
    if (!impl_->world) {
        return;  // nothing has entered Bullet: an empty world's step moves nothing
    }
    // No substeps: the frame already calls this once per fixed step.
    impl_->world->stepSimulation(static_cast<btScalar>(dt), 0);
    impl_->world_touched = true;
}

// --- Registration --------------------------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& collider) {
    // A second record would overwrite record_, and remove_collider() could then no longer find the
    // first one.
    if (collider.world_) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    // Numbers only grow, so sorting by them gives the order of `colliders`. If A, B and C got 5, 6
    // and 7, then B taken out and put back gets 8 and comes after C in both.
    record->order = impl_->colliders_taken_in++;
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
    // Bullet's objects and the body's compound point at the shape the record owns, so they must
    // let go before the record is freed.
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
    // Saved so that a body enabled again goes on at the same speed: create_body() starts from
    // these fields.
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
    // Compound children, triggers that follow the body and shapes it could not carry all point at
    // this record. Unplaced, they look for an owner afresh in the next step, which may be a body
    // further up or none.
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
        // Touching pairs are keyed by address, and a later body could be given the same one.
        m.contacts.forget(b->body.get());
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
        // Both flags are needed: wheels_dirty marks the vehicle, but before_step() only gets to
        // rebuilding it when structure_dirty is set.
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
    // Damping, mass and gravity take effect now, even when the re-add waits for the next step.
    impl_->apply_settings(*b);
}

void PhysicsWorld::center_of_mass_changed(Rigidbody& body) {
    BodyRecord* b = body.record_;
    if (!b || !b->body || b->shape_dirty) {
        return;  // taken in with the body's next rebuild
    }
    // After a reset the centre goes back to the volume-weighted average of the body's colliders.
    if (!body.custom_center_) {
        body.center_of_mass_ = impl_->centroid(*b);
    }
    impl_->move_center_of_mass(*b, body.center_of_mass_);
}

void PhysicsWorld::set_body_velocity(Rigidbody& body) {
    // With no Bullet body yet, the values stay in the Rigidbody for create_body(). A sleeping body
    // has to be woken, as Bullet does not move it otherwise.
    if (BodyRecord* b = body.record_; b && b->body) {
        b->body->setLinearVelocity(bullet::to_bt(body.velocity_));
        b->body->setAngularVelocity(bullet::to_bt(body.angular_velocity_));
        b->body->activate(true);
    }
}

glm::vec3 PhysicsWorld::body_velocity(const Rigidbody& body) const {
    const BodyRecord* b = body.record_;
    // While Bullet holds the body its velocity is the current one; velocity_ may still be what was
    // last set or saved.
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
