#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {

// The reference canvas every retained UI element is laid out in; the window
// scales it to its own size, keeping the aspect by fitting the height.
inline constexpr float k_canvas_width = 1920.0f;
inline constexpr float k_canvas_height = 1080.0f;

// Base of the retained UI components: a rectangle in canvas pixels. An
// element is visible while its object is active in the hierarchy; hiding a
// panel is deactivating its object. Elements draw in creation order, so a
// panel created after another covers it.
class UiElement : public Behaviour {
  public:
    Rect rect;
};

}  // namespace engine
