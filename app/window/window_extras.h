#pragma once

#include "engine/frame/engine_system.h"

namespace app {

// What the window adds to every scene a few times a second, so scene
// builders need not know about it: a VehicleSound on each wheeled vehicle
// and an OcclusionFade on each main camera (the chase camera keeps the
// vehicle in view through walls and banners).
class WindowExtras final : public engine::EngineSystem {
  public:
    static constexpr int k_frames_between_looks = 15;
    void render() override;

  private:
    int countdown_ = 0;
};

}  // namespace app
