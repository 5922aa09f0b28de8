#pragma once

// Bullet's debug drawer, writing into the engine's plain line list.
// Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/debug_line.h"

namespace engine {

class DebugLineCollector final : public btIDebugDraw {
  public:
    static constexpr float k_contact_normal_length = 0.3f;  // metres drawn along a contact normal

    DebugLines* out = nullptr;

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance,
                          int life_time, const btVector3& color) override;
    void reportErrorWarning(const char* text) override;
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

  private:
    int mode_ = DBG_DrawWireframe | DBG_DrawContactPoints;
};

}  // namespace engine
