#pragma once

namespace engine {

// A rectangle in pixels, origin top-left, y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    float center_x() const { return x + width * 0.5f; }
    float center_y() const { return y + height * 0.5f; }
};

}  // namespace engine
