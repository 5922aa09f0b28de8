#pragma once

#include "engine/ui/rect.h"

namespace engine {

// The reference canvas every retained UI element and overlay is laid out
// in; the window scales it to its own size, keeping the aspect by fitting
// the height. Its one definition: everything that means "the whole canvas"
// uses these.
inline constexpr float k_canvas_width = 1920.0f;
inline constexpr float k_canvas_height = 1080.0f;
inline constexpr Rect k_canvas_rect{0.0f, 0.0f, k_canvas_width, k_canvas_height};

}  // namespace engine
