#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

enum class ColliderKind { box, sphere, capsule, mesh, terrain };

// A solid or trigger volume on its object. A collider whose object or an
// ancestor carries an enabled Rigidbody becomes part of that body (the
// nearest one); otherwise it is static scenery that follows its transform if
// something moves it.
//
// The shape fields of the subclasses and `center` are read when the collider
// joins the physics world (when it is enabled); disable and enable it to
// apply a change. `is_trigger` is checked every physics step.
//
// Triggers report overlaps through on_trigger_enter() and never push
// anything. Like solid colliders they need a Rigidbody on one side of the
// pair: two pieces of static scenery never report to each other.
class Collider : public Behaviour {
  public:
    Collider() = default;
    ~Collider() override;

    bool is_trigger = false;
    glm::vec3 center{0.0f};  // shape centre in the object's local space

    virtual ColliderKind kind() const = 0;

    // The body this collider moves with, or null for static scenery. Known
    // once the physics world has taken the collider in (the next step).
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
};

}  // namespace engine
