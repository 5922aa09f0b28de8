#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/color.h"

namespace engine {

// How a scene's sky and air look. The first active one in the scene is used;
// without one the renderer uses a clear day.
class Environment : public Behaviour {
  public:
    // Enabled, it is in its world's RenderRegistry; disabled, it is not.
    void on_enable() override;
    void on_disable() override;

    Color sky_top{0.25f, 0.45f, 0.80f, 1.0f};
    Color sky_horizon{0.70f, 0.80f, 0.92f, 1.0f};
    Color ground_tint{0.35f, 0.33f, 0.30f, 1.0f};  // below the horizon
    Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
    bool fog = false;
    Color fog_color{0.6f, 0.65f, 0.7f, 1.0f};
    float fog_density = 0.01f;  // exponential-squared fog
    bool moon = false;          // draw a moon disc opposite the main light's direction
    bool stars = false;
    bool snowfall = false;  // falling snow particles around the active camera
    float snowfall_rate = 1.0f;
};

}  // namespace engine
