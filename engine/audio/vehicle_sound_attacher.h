#pragma once

#include "engine/frame/engine_system.h"

namespace engine {

class World;

// Gives every wheeled vehicle of the scene (a Rigidbody with WheelColliders
// below it) its VehicleSound, so vehicles sound without their templates
// knowing about sound. The window attaches it; it looks a few times a
// second, hidden vehicles included (their sound starts when they are shown).
class VehicleSoundAttacher final : public EngineSystem {
  public:
    static constexpr int k_frames_between_looks = 15;

    void render() override;
    // One look, at once. Returns how many vehicles got a sound.
    static int attach_all(World& world);

  private:
    int countdown_ = 0;
};

}  // namespace engine
