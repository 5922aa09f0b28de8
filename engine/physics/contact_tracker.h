#pragma once

// Which pairs of Bullet objects touch, step to step, and the trigger and
// contact callbacks for the pairs that began touching. Internal to
// engine/physics.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// One side of a contact as the game sees it.
struct ContactSide {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    glm::vec3 velocity{0.0f};  // the body's velocity before the step that made the contact
};

// The game's side of a Bullet object: the collider hit (child_index picks a
// compound child of a body) and the body it belongs to or moves with.
ContactSide contact_side_of(const btCollisionObject* object, int child_index);

class ContactTracker {
  public:
    static constexpr std::size_t k_expected_pairs = 512;
    static constexpr std::size_t k_expected_events = 64;

    ContactTracker();

    // Finds the pairs that began touching in the step just taken. A pair
    // starts when a contact point actually overlaps and lasts while Bullet
    // keeps its manifold, so a resting contact does not flicker in and out.
    void gather(btCollisionDispatcher& dispatcher);
    // Calls on_trigger_enter() / on_collision_enter() for what gather()
    // found, on both sides, in Bullet's pair order.
    void deliver();

    // An object leaving the world: a later overlap with it is news again.
    void forget(const btCollisionObject* object);
    // Every object left (a new Bullet world).
    void clear();

  private:
    struct PairKey {
        const btCollisionObject* a;
        const btCollisionObject* b;
        friend bool operator<(const PairKey& l, const PairKey& r) {
            return l.a != r.a ? std::less<>()(l.a, r.a) : std::less<>()(l.b, r.b);
        }
        friend bool operator==(const PairKey& l, const PairKey& r) = default;
    };
    struct Event {
        bool trigger = false;
        ContactSide a;
        ContactSide b;
        glm::vec3 point{0.0f};
        glm::vec3 normal_toward_a{0.0f};
    };

    static PairKey key_of(const btCollisionObject* a, const btCollisionObject* b);
    static void notify(const ContactSide& self, const ContactSide& other, const Event& e,
                       bool self_is_a);

    std::vector<PairKey> touching_;  // pairs in contact after the last step, sorted
    std::vector<PairKey> touching_next_;
    std::vector<Event> events_;
};

}  // namespace engine
