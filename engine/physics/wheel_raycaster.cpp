/*
 * Finds what a wheel's suspension ray meets, by one of two routes that share the same hit filter.
 * gather fills a list of objects near the vehicle and remembers the box it asked about; castRay
 * then tests that list when the whole ray lies in the box, and otherwise walks the world. The list
 * holds plain pointers, so its objects must stay alive and in the broadphase until the next
 * gather.
 */
#include "engine/physics/wheel_raycaster.h"

namespace engine {

namespace {
class SolidGroundOnly final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidGroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    // Runs before the shape test, so a skipped object never becomes the closest hit and the ray
    // goes on to whatever lies behind it. The base call still applies the collision group and
    // mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &chassis_ || !object->hasContactResponse()) {
            return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

  private:
    const btCollisionObject& chassis_;
};

// More than a vehicle meets at once on any course: the list never grows
// in play.
constexpr std::size_t k_reserved_candidates = 256;

class Collect final : public btBroadphaseAabbCallback {
  public:
    explicit Collect(std::vector<btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    std::vector<btCollisionObject*>& out_;
};

bool inside(const btVector3& p, const btVector3& min, const btVector3& max) {
    return p.x() >= min.x() && p.y() >= min.y() && p.z() >= min.z() && p.x() <= max.x() &&
           p.y() <= max.y() && p.z() <= max.z();
}
}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
    : world_(world), chassis_(chassis) {
    candidates_.reserve(k_reserved_candidates);
}

void WheelRaycaster::gather(const btVector3& min, const btVector3& max) {
    // Clearing keeps the capacity reserved in the constructor, so refilling normally allocates
    // nothing.
    candidates_.clear();
    Collect collect(candidates_);
    world_.getBroadphase()->aabbTest(min, max, collect);
    box_min_ = min;
    box_max_ = max;
    gathered_ = true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    SolidGroundOnly callback(from, to, chassis_);
    // A box is convex, so both ends inside means the whole ray is inside. A NaN coordinate fails
    // the comparisons and takes the world route.
    if (gathered_ && inside(from, box_min_, box_max_) && inside(to, box_min_, box_max_)) {
        // What the broadphase's own ray walk would test, from the list: an
        // object the box does not meet cannot lie on a ray inside it.
        btTransform ray_from;
        btTransform ray_to;
        ray_from.setIdentity();
        ray_from.setOrigin(from);
        ray_to.setIdentity();
        ray_to.setOrigin(to);
        for (btCollisionObject* o : candidates_) {
            if (callback.needsCollision(o->getBroadphaseHandle())) {
                // Each hit shortens the callback's closest fraction, so list order does not
                // matter: hits at 0.6, 0.4 and 0.5 leave 0.4.
                btCollisionWorld::rayTestSingle(ray_from, ray_to, o, o->getCollisionShape(),
                                                o->getWorldTransform(), callback);
            }
        }
    } else {
        world_.rayTest(from, to, callback);
    }
    if (!callback.hasHit()) {
        // On a miss, result is left untouched.
        return nullptr;
    }
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace engine
