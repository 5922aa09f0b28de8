#pragma once

// The physics world's state and the work of a step, apart from the public
// face in physics_world.h. Internal to engine/physics: only its sources
// include this (it pulls in Bullet).

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/moved_transforms.h"
#include "engine/core/pose.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider_record.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/debug_line_collector.h"
#include "engine/physics/physics_world.h"

namespace engine {

class GameObject;

struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    // Made when the first Bullet object goes in (bullet_world()), not with
    // the physics world: the boot scene and the menus hold nothing that
    // collides, and a Bullet world's pools cost milliseconds to make and to
    // free at exit. Null: nothing has needed one since the last scene load.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    glm::vec3 gravity{0.0f, -k_gravity, 0.0f};

    // Before the records, which hold watches filed in it and die first.
    MovedTransforms moved_colliders;
    std::vector<ColliderRecord*> moved_scratch;  // this step's, in taken-in order
    std::uint64_t colliders_taken_in = 0;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<WheelCollider*> wheels;
    bool structure_dirty = false;
    // Whether the Bullet world has held a body or taken a step since it was
    // made. One that has not is as good as new, and making a world costs
    // milliseconds (its pools), which a scene load need not pay twice at start.
    bool world_touched = false;

    // The Bullet world, made now if there is none. Every Bullet object enters
    // through here, so while any exists so does the world.
    btDiscreteDynamicsWorld& bullet_world();

    ContactTracker contacts;
    DebugLineCollector debug_drawer;

    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // --- The Bullet world --------------------------------------------------------------------

    void create_bullet_world();
    void destroy_bullet_world();
    // Takes every Bullet object out of the world, keeping the records, so
    // the next step builds them again (in a new world after a scene load).
    void drop_bullet_objects();

    // --- Structure: who belongs to which body ------------------------------------------------

    Pose collider_pose(const ColliderRecord& r) const;
    // The nearest Rigidbody on the object or above it that this world simulates.
    BodyRecord* owner_of(const GameObject& object) const;
    void place(ColliderRecord& r);
    void unplace(ColliderRecord& r);
    void create_body(BodyRecord& b);
    void apply_settings(BodyRecord& b);
    // The volume-weighted centre of the body's colliders, in its local space.
    glm::vec3 centroid(const BodyRecord& b) const;
    // Moves the point the body turns about without rebuilding it: the
    // drive controller sets the centre of mass every frame it differs, and
    // far from the origin float noise alone makes it differ. Rebuilding
    // would also forget the body's contacts and report them anew.
    void move_center_of_mass(BodyRecord& b, glm::vec3 local);
    // Rebuilds a body's compound from its colliders, around its centre of
    // mass, and puts it (back) into the world.
    void rebuild_body(BodyRecord& b);
    void destroy_vehicle(BodyRecord& b);
    void rebuild_vehicle(BodyRecord& b);
    void take_in_changes();

    // --- Every step --------------------------------------------------------------------------

    // The body's world pose, composed again only when its transform moved.
    static const Pose& body_pose(BodyRecord& b);
    // Takes in changes, moves what game code moved, copies the wheels in.
    void before_step();
    // Brings the Bullet objects of the colliders that moved to where they are now.
    void sync_moved_colliders();
    void sync_collider(ColliderRecord& r);
    // Writes poses into transforms and the wheels back into their colliders.
    void after_step(float dt);
    static bool finite_state(const btRigidBody& body);
    // A body whose pose or velocity went non-finite in a step goes back to
    // where the last good step left it, at rest, with an error line.
    void reset_to_last_good_pose(BodyRecord& b);
};

}  // namespace engine
