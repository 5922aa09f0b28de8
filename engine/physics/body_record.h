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

    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders;          // attached, in the order they were taken in
    std::vector<ColliderRecord*> compound_children;  // compound child i is compound_children[i]
    std::vector<WheelCollider*> wheels;              // in the order they were taken in
    std::vector<glm::quat> wheel_rotations;          // each wheel's rotation in the body, this step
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
