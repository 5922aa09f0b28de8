#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/ui_anchor.h"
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
    float window_width = k_canvas_width;
    float window_height = k_canvas_height;

    static CanvasTransform fit(int window_width, int window_height) {
        CanvasTransform t;
        const float w = static_cast<float>(window_width);
        const float h = static_cast<float>(window_height);
        t.scale = std::min(w / k_canvas_width, h / k_canvas_height);
        t.offset_x = (w - k_canvas_width * t.scale) * 0.5f;
        t.offset_y = (h - k_canvas_height * t.scale) * 0.5f;
        t.window_width = w;
        t.window_height = h;
        return t;
    }
    Rect to_window(const Rect& r) const {
        return Rect{offset_x + r.x * scale, offset_y + r.y * scale, r.width * scale,
                    r.height * scale};
    }
    // An element's canvas rectangle in the window, held on by its anchor.
    Rect to_window(const Rect& r, UiAnchor anchor) const {
        float x0 = 0.0f;
        float x1 = 0.0f;
        float y0 = 0.0f;
        float y1 = 0.0f;
        place(anchor.x, r.x, r.width, k_canvas_width, window_width, offset_x, x0, x1);
        place(anchor.y, r.y, r.height, k_canvas_height, window_height, offset_y, y0, y1);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
    glm::vec2 to_canvas(glm::vec2 window_point) const {
        return glm::vec2((window_point.x - offset_x) / scale, (window_point.y - offset_y) / scale);
    }

  private:
    void place(AnchorSide side, float at, float size, float canvas, float window, float offset,
               float& lo, float& hi) const {
        switch (side) {
            case AnchorSide::start:
                lo = at * scale;
                hi = lo + size * scale;
                return;
            case AnchorSide::end:
                hi = window - (canvas - at - size) * scale;
                lo = hi - size * scale;
                return;
            case AnchorSide::stretch:
                lo = at * scale;
                hi = window - (canvas - at - size) * scale;
                return;
            case AnchorSide::inherit:
            case AnchorSide::centre:
                break;
        }
        lo = offset + at * scale;
        hi = lo + size * scale;
    }
};

}  // namespace engine
