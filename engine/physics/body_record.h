#pragma once

// The physics world's side of one enabled Rigidbody. Internal to engine/physics.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/pose.h"
#include "engine/physics/wheel_raycaster.h"
#include "engine/physics/wheeled_vehicle.h"

namespace engine {

class Rigidbody;
class WheelCollider;
struct ColliderRecord;

struct BodyRecord {
    static constexpr int k_user_index = 2;  // btCollisionObject::getUserIndex() of a body

    // What one wheel's mounting and settings were last written to Bullet's
    // wheel from. Equal to the bit, the wheel would be written exactly as it
    // is, so it is left alone (the usual step: nothing about a wheel but its
    // steering changes while driving).
    struct WheelInputs {
        glm::vec3 local_position{0.0f};  // the mounting, for a wheel right below the body
        glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 body_scale{0.0f};
        glm::vec3 center_of_mass{0.0f};
        float radius = 0.0f;  // the settings
        float travel = 0.0f;
        float spring = 0.0f;
        float damper = 0.0f;
        float friction = 0.0f;
        float roll_influence = 0.0f;
        float mass = 0.0f;
        bool mounted = false;  // the mounting above was written from these fields
        bool set = false;      // the settings above were
    };

    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders;          // attached, in the order they were taken in
    std::vector<ColliderRecord*> compound_children;  // compound child i is compound_children[i]
    std::vector<WheelCollider*> wheels;              // in the order they were taken in
    std::vector<glm::quat> wheel_rotations;          // each wheel's rotation in the body, this step
    std::vector<WheelInputs> wheel_inputs;           // per wheel; emptied with the vehicle
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<WheeledVehicle> vehicle;
    glm::vec3 center_of_mass{0.0f};  // the local point the Bullet body is built around
    glm::vec3 written_position{0.0f};
    glm::quat written_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity_before_step{0.0f};
    // The transform's world pose as last composed, and its revision then:
    // while the revision holds, the pose is exactly this (kinematic bodies
    // and parked ones are asked for it every step without moving).
    Pose seen_pose;
    std::uint32_t seen_revision = 0;
    bool seen_known = false;
    bool in_world = false;
    bool shape_dirty = true;
    bool wheels_dirty = true;
};

}  // namespace engine
