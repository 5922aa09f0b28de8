#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {

// How the 1920 x 1080 reference canvas sits in a window: scaled as large as
// fits inside it and centred, so every screen laid out on the canvas is
// whole at any aspect ratio (a 4:3 window shows bands above and below, a
// wide one at the sides).
struct CanvasTransform {
    float scale = 1.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;

    static CanvasTransform fit(int window_width, int window_height) {
        CanvasTransform t;
        const float w = static_cast<float>(window_width);
        const float h = static_cast<float>(window_height);
        t.scale = std::min(w / k_canvas_width, h / k_canvas_height);
        t.offset_x = (w - k_canvas_width * t.scale) * 0.5f;
        t.offset_y = (h - k_canvas_height * t.scale) * 0.5f;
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
