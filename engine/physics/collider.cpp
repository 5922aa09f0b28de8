/*
 * Enters a collider into the physics world on enable, takes it out on disable or destruction, and
 * looks up its body through the record.
 */
#include "engine/physics/collider.h"

#include "engine/app/services.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider_record.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
    if (world_) {
        world_->remove_collider(*this);
    }
}

Rigidbody* Collider::attached_rigidbody() const {
    if (!record_) {
        return nullptr;
    }
    if (record_->body) {
        return record_->body->rigidbody;
    }
    // A trigger has its own Bullet object rather than a compound slot, so its body is found here.
    return record_->follows ? record_->follows->rigidbody : nullptr;
}

void Collider::on_enable() {
    if (PhysicsWorld* physics = services().physics) {
        physics->add_collider(*this);
    }
}

void Collider::on_disable() {
    if (world_) {
        world_->remove_collider(*this);
    }
}

}  // namespace engine
