#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/color.h"

namespace engine {

// A light along its object's +z. Directional lights light everything (the
// sun or the moon); spot lights are cones (headlights).
class Light : public Behaviour {
  public:
    // Enabled, it is in its world's RenderRegistry; disabled, it is not.
    void on_enable() override;
    void on_disable() override;

    enum class Type { directional, spot, point };
    Type type = Type::directional;
    Color color = colors::white;
    float intensity = 1.0f;
    float range = 30.0f;       // spot and point
    float spot_angle = 45.0f;  // full cone angle, degrees
    bool shadows = false;
};

}  // namespace engine
