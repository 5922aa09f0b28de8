#pragma once

#include <glm/glm.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {

// How the 1920 x 1080 reference canvas sits in a window: scaled to fit the
// window's height and centred across its width.
struct CanvasTransform {
    float scale = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;

    static CanvasTransform fit(int window_width, int window_height) {
        CanvasTransform t;
        t.scale = static_cast<float>(window_height) / k_canvas_height;
        t.offset_x = (static_cast<float>(window_width) - k_canvas_width * t.scale) * 0.5f;
        return t;
    }
    Rect to_window(const Rect& r) const {
        return Rect{offset_x + r.x * scale, offset_y + r.y * scale, r.width * scale,
                    r.height * scale};
    }
    glm::vec2 to_canvas(glm::vec2 window_point) const {
        return glm::vec2((window_point.x - offset_x) / scale, (window_point.y - offset_y) / scale);
    }
};

}  // namespace engine
