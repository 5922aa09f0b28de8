/*
 * Enters the wheel into the physics world while it is enabled, and reports its pose: the one
 * stored by the last step or, until a step has run, one worked out from the transform.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/app/services.h"
#include "engine/physics/physics_world.h"

namespace engine {

WheelCollider::~WheelCollider() {
    if (world_) {
        world_->remove_wheel(*this);
    }
}

void WheelCollider::get_world_pose(glm::vec3& position, glm::quat& rotation) const {
    if (simulated_) {
        position = pose_position_;
        rotation = pose_rotation_;
        return;
    }
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    position = t.position() + r * glm::vec3(0.0f, -suspension_distance, 0.0f);
    rotation = r * glm::angleAxis(glm::radians(steer_angle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(spin_, glm::vec3(1, 0, 0));
}

void WheelCollider::on_enable() {
    if (PhysicsWorld* physics = services().physics) {
        physics->add_wheel(*this);
    }
}

void WheelCollider::on_disable() {
    if (world_) {
        world_->remove_wheel(*this);
    }
    // Sends get_world_pose() back to the transform, since no step refreshes the stored pose now.
    simulated_ = false;
}

}  // namespace engine
