/*
 * Holds a body's settings and passes each change on to the physics world while the component is
 * registered there. With world_ null, the setters only store values and the velocity getters
 * answer from the stored ones; once registered, the world is asked for the current speeds.
 * Enabling registers the body, disabling or destroying it takes it out.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->remove_body(*this);
    }
}

void Rigidbody::changed() {
    if (world_) {
        world_->body_changed(*this);
    }
}

void Rigidbody::set_mass(float kilograms) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative values.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        log_error("Rigidbody: mass must be a positive number of kilograms; got " +
                  std::to_string(kilograms) + ", keeping " + std::to_string(mass_));
        return;
    }
    mass_ = kilograms;
    changed();
}

void Rigidbody::set_drag(float per_second) {
    // Bullet's damping runs from 0 to 1: 1.5 becomes 1 and -2 becomes 0. NaN and infinity both
    // become 0.
    drag_ = std::isfinite(per_second) ? std::clamp(per_second, 0.0f, 1.0f) : 0.0f;
    changed();
}

void Rigidbody::set_angular_drag(float per_second) {
    angular_drag_ = std::isfinite(per_second) ? std::clamp(per_second, 0.0f, 1.0f) : 0.0f;
    changed();
}

void Rigidbody::set_use_gravity(bool on) {
    use_gravity_ = on;
    changed();
}

void Rigidbody::set_kinematic(bool on) {
    kinematic_ = on;
    changed();
}

glm::vec3 Rigidbody::velocity() const {
    return world_ ? world_->body_velocity(*this) : velocity_;
}

void Rigidbody::set_velocity(glm::vec3 metres_per_second) {
    if (!math::is_finite(metres_per_second)) {
        log_error("Rigidbody on '" + game_object().name() +
                  "': a velocity that is not a number is refused");
        return;
    }
    // The world is handed the whole component, so the other speed is refreshed first; the stored
    // one may be several steps old.
    angular_velocity_ = angular_velocity();
    velocity_ = metres_per_second;
    if (world_) {
        world_->set_body_velocity(*this);
    }
}

glm::vec3 Rigidbody::angular_velocity() const {
    return world_ ? world_->body_angular_velocity(*this) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(glm::vec3 radians_per_second) {
    if (!math::is_finite(radians_per_second)) {
        log_error("Rigidbody on '" + game_object().name() +
                  "': an angular velocity that is not a number is refused");
        return;
    }
    velocity_ = velocity();
    angular_velocity_ = radians_per_second;
    if (world_) {
        world_->set_body_velocity(*this);
    }
}

void Rigidbody::set_center_of_mass(glm::vec3 local) {
    if (!math::is_finite(local)) {
        log_error("Rigidbody on '" + game_object().name() +
                  "': a centre of mass that is not a number is refused");
        return;
    }
    custom_center_ = true;
    center_of_mass_ = local;
    if (world_) {
        world_->center_of_mass_changed(*this);
    }
}

void Rigidbody::reset_center_of_mass() {
    // center_of_mass_ keeps its old value for now; with the flag off, rebuild_body replaces it
    // with the colliders' centroid.
    custom_center_ = false;
    if (world_) {
        world_->center_of_mass_changed(*this);
    }
}

glm::vec3 Rigidbody::world_center_of_mass() const {
    const Transform& t = transform();
    // The offset is rotated but not scaled, as in the world's own conversion.
    return t.position() + t.rotation() * center_of_mass_;
}

void Rigidbody::on_enable() {
    // Without a physics service the component stays unregistered and keeps working from its stored
    // values.
    if (PhysicsWorld* physics = services().physics) {
        physics->add_body(*this);
    }
}

void Rigidbody::on_disable() {
    if (world_) {
        world_->remove_body(*this);
    }
}

}  // namespace engine
