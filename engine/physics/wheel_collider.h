#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

// One wheel of the vehicle whose Rigidbody sits on this object or above it.
// The object's position is the top of the suspension (where it meets the
// body); the wheel hangs along the object's -y, rolls about its x axis and
// steers about its y axis. The physics world reads the fields below every
// step, so a value written in update() acts in the next frame's steps and a
// moved object moves the wheel.
//
// Sign conventions: positive motor torque drives the vehicle toward the
// object's +z; positive steer angle turns +z toward +x (to the right);
// positive rpm means rolling forward.
class WheelCollider final : public Behaviour {
  public:
    WheelCollider() = default;
    ~WheelCollider() override;

    float motor_torque = 0.0f;  // newton-metres at the axle
    float brake_torque = 0.0f;  // newton-metres, opposing the wheel's rolling; negatives count as 0
    float steer_angle = 0.0f;   // degrees
    float radius = 0.5f;        // metres
    float suspension_distance = 0.3f;  // metres of travel; the spring is relaxed at full extension
    float spring = 35000.0f;           // newtons per metre of compression
    float damper = 4500.0f;            // newton-seconds per metre
    // Tyre grip: the largest tyre force as a multiple of the wheel's load.
    float friction = 1.0f;
    // How much of the tyres' sideways force tips the body (1 = all of it, as
    // a real tyre; less keeps a tall vehicle on its wheels in hard turns).
    float roll_influence = 0.1f;
    // Rolling resistance, per second: the share of its speed a vehicle
    // loses each second, off the throttle, to tyre flex, bearings and the
    // drivetrain its wheels turn. Each wheel on the ground takes its share of
    // the body's mass, so a vehicle coasting on wheels of one rate slows as
    // exp(-rate * t). It acts on a wheel with no motor torque: while the
    // motor drives a wheel, the drive (the controller fades its torque
    // toward top speed) decides how fast it goes. The default (a truck in
    // gear, off the throttle) halves a coasting vehicle's speed in about
    // seven seconds; 0 rolls on as on ice.
    float wheel_damping_rate = 0.1f;
    // Optional model (the visible wheel), placed at the wheel's world pose
    // after every step.
    Ref<Transform> model;

    // Revolutions per minute, written by the physics world after every step.
    // Without a physics world driving the wheel (tests, tools) it holds what
    // set_rpm() gave it.
    float rpm() const { return rpm_; }
    void set_rpm(float rpm) { rpm_ = rpm; }
    bool is_grounded() const { return grounded_; }
    // Compression of the suspension, metres (0 at full extension).
    float compression() const { return compression_; }

    // Centre and rotation of the wheel in the world: suspension travel,
    // steering and spin included. Before the first step the wheel hangs at
    // full extension.
    void get_world_pose(glm::vec3& position, glm::quat& rotation) const;

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;
    friend class WheelSync;
    float rpm_ = 0.0f;
    float spin_ = 0.0f;  // radians about the axle, for the pose
    float compression_ = 0.0f;
    bool grounded_ = false;
    bool simulated_ = false;
    glm::vec3 pose_position_{0.0f};
    glm::quat pose_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float steer_radians_ = 0.0f;  // the steering the rotation below was made for
    glm::quat steer_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool warned_ = false;  // "no Rigidbody above" said once
    PhysicsWorld* world_ = nullptr;
    BodyRecord* body_ = nullptr;
};

}  // namespace engine
