#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace engine {

// Base of the retained UI components: a rectangle in canvas pixels. An
// element is visible while its object is active in the hierarchy; hiding a
// panel is deactivating its object. Elements draw in creation order, so a
// panel created after another covers it.
class UiElement : public Behaviour {
  public:
    Rect rect;
};

}  // namespace engine
