#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/frame/engine_system.h"
#include "engine/physics/debug_line.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

// The physics of the running game on Bullet: one dynamics world per scene,
// stepped once per fixed step of the frame (engine.cpp, phase 6), after the
// behaviours' fixed_update().
//
// A step, in order:
//   1. Take in what changed since the last step: colliders, bodies and wheels
//      that were enabled (disabled ones left at once, when they were
//      disabled, so nothing here points at a component that is gone).
//   2. Move bodies and scenery whose transforms game code moved; copy the
//      wheel colliders' fields into the vehicles.
//   3. Step Bullet by the fixed step.
//   4. Write the bodies' poses into their transforms and the wheels' rpm and
//      pose into the wheel colliders.
//   5. Report triggers and contacts that began in this step: on_trigger_enter()
//      and on_collision_enter() on the components of both sides' objects (and
//      of their bodies' objects), in Bullet's pair order.
//
// Creating it makes it engine::services().physics; it also takes in the
// physics components already enabled in services().world. Add it to the
// Engine as a system and to the scene manager as a listener: every scene
// load gets a fresh Bullet world, so a replayed scene replays exactly.
//
// Once a scene runs, a step allocates nothing: containers are sized when
// the scene's bodies join.
//
// Where the work lives: physics_world_impl.h/.cpp (the state, who belongs
// to which body, steps 1, 2 and 4), shape_builder.cpp (Bullet shapes from
// colliders), wheel_sync.cpp (wheel colliders to and from Bullet's
// vehicle), contact_tracker.cpp (step 5), wheeled_vehicle.cpp (torques,
// brakes and rolling resistance into tyre impulses).
class PhysicsWorld final : public EngineSystem, public SceneListener {
  public:
    static constexpr float k_gravity = 9.81f;  // metres per second squared, down -y

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physics_step(double dt) override;
    void on_scene_loaded(const SceneEntry& scene) override;

    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 metres_per_second_squared);

    // The nearest solid surface along the ray within max_distance; triggers
    // are passed through. The direction need not be unit length.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                 RaycastHit* hit = nullptr) const;

    // The debug view: collider outlines, contact points, and each wheel's
    // axle and suspension ray, as the last step left them. Clears `out` first.
    void collect_debug_lines(DebugLines& out);

    std::uint64_t step_count() const { return steps_; }
    // Whether a Bullet world exists: one is made when the first collider or
    // body goes into Bullet, and let go at a scene load after it was used.
    bool holds_bullet_world() const;

    // Bullet's own work for one step and nothing of the engine's: the
    // vehicles' rays and tyres and the dynamics world's step, without
    // taking in changes, syncing transforms or reporting contacts. For
    // benchmarks that weigh the engine's share of a step; game code never
    // calls it.
    void bare_bullet_step(double dt);

    // Called by the components as they are enabled and disabled.
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);
    void add_wheel(WheelCollider& wheel);
    void remove_wheel(WheelCollider& wheel);
    // A Rigidbody setter changed mass, drag, gravity or kinematic.
    void body_changed(Rigidbody& body);
    // The Rigidbody's centre of mass was set or reset: applied at once.
    void center_of_mass_changed(Rigidbody& body);
    // Hands the Rigidbody's velocity and angular velocity to Bullet.
    void set_body_velocity(Rigidbody& body);
    glm::vec3 body_velocity(const Rigidbody& body) const;
    glm::vec3 body_angular_velocity(const Rigidbody& body) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    std::uint64_t steps_ = 0;
};

}  // namespace engine
