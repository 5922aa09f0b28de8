#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace engine {

// Looks along its object's +z with +y up. Active cameras draw in ascending
// depth; one with a target draws into that texture instead of the window.
class Camera : public Behaviour {
  public:
    // Enabled, it is in its world's RenderRegistry; disabled, it is not.
    void on_enable() override;
    void on_disable() override;

    enum class Projection { perspective, orthographic };
    enum class Clear { sky, solid_color, depth_only, nothing };

    Projection projection = Projection::perspective;
    float field_of_view = 60.0f;     // vertical, degrees
    float orthographic_size = 5.0f;  // half the view height, world units
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Clear clear = Clear::sky;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;
    TexturePtr target;                      // a render texture, or null for the window
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised
};

}  // namespace engine
