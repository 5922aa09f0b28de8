#pragma once

// Casts the suspension rays of one vehicle. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's default caster stops at the first thing on the ray, which may be
// the vehicle's own body (a hard point inside the hull) or a trigger such as
// the finish line, and then misses the ground. This one skips both.
//
// The rays of one step all lie in a small box around the vehicle, so the
// step asks the broadphase once what lies in that box (gather) and each ray
// then tests only those few objects, where a ray through the whole
// broadphase tree would walk it again for every wheel. A ray that leaves
// the box (or one cast before a gather) goes through the whole world.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);

    // What the rays may hit until the next gather: everything solid whose
    // bounds meet the box from `min` to `max`.
    void gather(const btVector3& min, const btVector3& max);

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    std::vector<btCollisionObject*> candidates_;
    btVector3 box_min_{0, 0, 0};
    btVector3 box_max_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace engine
