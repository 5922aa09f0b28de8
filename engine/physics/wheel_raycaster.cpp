#include "engine/physics/wheel_raycaster.h"

namespace engine {

namespace {
class SolidGroundOnly final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    SolidGroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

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
}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    SolidGroundOnly callback(from, to, chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return nullptr;
    }
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace engine
