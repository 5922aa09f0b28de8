#pragma once

// Casts the suspension rays of one vehicle. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's default caster stops at the first thing on the ray, which may be
// the vehicle's own body (a hard point inside the hull) or a trigger such as
// the finish line, and then misses the ground. This one skips both.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace engine
