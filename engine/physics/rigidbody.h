#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

// A simulated body. Its shape is every collider on its object and below it
// (down to the next Rigidbody); wheel colliders below it make it a vehicle.
// The physics world writes the body's pose into the transform after every
// step, and a transform moved by game code between steps moves the body
// there (its velocity is kept).
//
// Values set before the body joins the physics world (its first step) are
// kept and applied then. Units: kilograms, metres, seconds; angular velocity
// in radians per second about world axes.
class Rigidbody final : public Behaviour {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float kilograms);  // values <= 0 are refused with an error line

    // Fraction of velocity lost per second (Bullet's damping), 0 ... 1.
    float drag() const { return drag_; }
    void set_drag(float per_second);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float per_second);

    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);

    // A kinematic body is moved only by its transform and pushes dynamic
    // bodies out of its way; forces do not move it.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);

    // Declared by whoever builds a vehicle: this body has an engine and
    // tyres to be heard. attach_vehicle_sounds() gives it a VehicleSound;
    // physics ignores the flag. A wheeled crate or trailer stays silent.
    bool vehicle_sound = false;

    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 metres_per_second);
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 radians_per_second);

    // Centre of mass in the object's local space. Until set it is computed
    // from the colliders (their volumes' centroid) when the body joins the
    // world; before that it reads (0, 0, 0).
    glm::vec3 center_of_mass() const { return center_of_mass_; }
    void set_center_of_mass(glm::vec3 local);
    void reset_center_of_mass();
    glm::vec3 world_center_of_mass() const;

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;
    void changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    bool custom_center_ = false;
    glm::vec3 center_of_mass_{0.0f};
    // Held until the body exists, then the Bullet body is the truth.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angular_velocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
};

}  // namespace engine
