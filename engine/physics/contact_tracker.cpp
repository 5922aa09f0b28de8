/*
 * Compares the pairs of Bullet objects in contact after each step with those of the step before,
 * and turns each pair that is new into an event for both sides. gather() runs once Bullet has
 * stepped: it reads the contact manifolds, fills events_ and replaces touching_. deliver() then
 * hands each event to notify() twice, with the sides exchanged. touching_ stays sorted between
 * steps, because gather() looks pairs up in it by binary search.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_record.h"
#include "engine/physics/collision.h"

namespace engine {

// The user index says which record type the user pointer holds, so it has to be tested before the
// cast. An object with neither index yields an empty side, which gather() drops for want of a
// collider.
ContactSide contact_side_of(const btCollisionObject* object, int child_index) {
    ContactSide s;
    if (object->getUserIndex() == BodyRecord::k_user_index) {
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        if (!b->compound_children.empty()) {
            // An index outside the list falls back to the first child: with three children, 2
            // picks the third, while -1 or 7 picks child 0.
            const std::size_t i = child_index >= 0 && static_cast<std::size_t>(child_index) <
                                                          b->compound_children.size()
                                      ? static_cast<std::size_t>(child_index)
                                      : 0;
            s.collider = b->compound_children[i]->collider;
        }
        s.rigidbody = b->rigidbody;
        s.velocity = b->velocity_before_step;
    } else if (object->getUserIndex() == ColliderRecord::k_user_index) {
        const auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
        s.collider = r->collider;
        // A collider that follows a body is a Bullet object of its own, so the body and its speed
        // come from the followed record.
        if (r->follows) {
            s.rigidbody = r->follows->rigidbody;
            s.velocity = r->follows->velocity_before_step;
        }
    }
    return s;
}

ContactTracker::ContactTracker() {
    touching_.reserve(k_expected_pairs);
    touching_next_.reserve(k_expected_pairs);
    events_.reserve(k_expected_events);
}

ContactTracker::PairKey ContactTracker::key_of(const btCollisionObject* a,
                                               const btCollisionObject* b) {
    // The order of the arguments does not matter: (a, b) and (b, a) give one key. std::less is
    // used because a plain < on unrelated pointers has no guaranteed order.
    return std::less<>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

void ContactTracker::forget(const btCollisionObject* object) {
    // Erasing keeps the remaining keys in order, so the binary search in gather() still works. It
    // also keeps a new object at a reused address from passing for the old one.
    std::erase_if(touching_, [object](const PairKey& k) { return k.a == object || k.b == object; });
}

void ContactTracker::clear() {
    touching_.clear();
    events_.clear();
}

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
    touching_next_.clear();
    events_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        const PairKey key = key_of(a, b);
        const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
        // Finds the overlapping point with the lowest distance. Distances 0.01, -0.002 and -0.005
        // give index 2; 0.01 alone leaves -1, since a positive distance is still a gap.
        int deepest = -1;
        for (int p = 0; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() < 0.0f &&
                (deepest < 0 || manifold->getContactPoint(p).getDistance() <
                                    manifold->getContactPoint(deepest).getDistance())) {
                deepest = p;
            }
        }
        // A new pair with no overlap is not recorded, so it can still begin in a later step. A
        // known pair passes even when its points have drifted apart.
        if (!was && deepest < 0) {
            continue;
        }
        // Recorded before the checks below, so a pair that yields no event is not examined as new
        // again next step.
        touching_next_.push_back(key);
        if (was) {
            continue;
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        Event e;
        // One side without contact response is enough to make the whole event a trigger event.
        e.trigger = !a->hasContactResponse() || !b->hasContactResponse();
        e.a = contact_side_of(a, point.m_index0);
        e.b = contact_side_of(b, point.m_index1);
        if (!e.a.collider || !e.b.collider || (e.a.rigidbody && e.a.rigidbody == e.b.rigidbody)) {
            continue;  // a body touching its own trigger is not news
        }
        e.point = bullet::to_glm(point.getPositionWorldOnB());
        e.normal_toward_a = bullet::to_glm(point.m_normalWorldOnB);
        events_.push_back(std::move(e));
    }
    // A body of several colliders meets the ground in one manifold per
    // child; the pair counts once.
    std::sort(touching_next_.begin(), touching_next_.end());
    touching_next_.erase(std::unique(touching_next_.begin(), touching_next_.end()),
                         touching_next_.end());
    // Swapping keeps the capacity of both vectors for the next step. A pair absent from the new
    // list has ended, and no callback tells of it.
    touching_.swap(touching_next_);
}

void ContactTracker::notify(const ContactSide& self, const ContactSide& other, const Event& e,
                            bool self_is_a) {
    Collider* self_collider = self.collider.get();
    Collider* other_collider = other.collider.get();
    if (!self_collider || !other_collider) {
        return;
    }
    Collision collision;
    if (!e.trigger) {
        collision.collider = other_collider;
        collision.game_object = &other_collider->game_object();
        collision.rigidbody = other.rigidbody.get();
        // Each side gets its own sign. If a falls at (0, -3, 0) onto a resting b, a hears (0, -3,
        // 0) and b hears (0, 3, 0); the normal is flipped in the same way.
        collision.relative_velocity = self.velocity - other.velocity;
        collision.point = e.point;
        collision.normal = self_is_a ? e.normal_toward_a : -e.normal_toward_a;
    }
    GameObject* receivers[2] = {&self_collider->game_object(), nullptr};
    // The body's object is added only when it differs from the collider's, so an object holding
    // both is not called twice.
    if (Rigidbody* rb = self.rigidbody.get(); rb && &rb->game_object() != receivers[0]) {
        receivers[1] = &rb->game_object();
    }
    for (GameObject* object : receivers) {
        if (!object) {
            continue;
        }
        // By index: a callback may add components to its object.
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Behaviour& c = *object->components()[i];
            if (!c.is_active_and_enabled()) {
                continue;
            }
            if (e.trigger) {
                c.on_trigger_enter(*other_collider);
            } else {
                c.on_collision_enter(collision);
            }
        }
    }
}

void ContactTracker::deliver() {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        notify(e.a, e.b, e, true);
        notify(e.b, e.a, e, false);
    }
    events_.clear();
}

}  // namespace engine
