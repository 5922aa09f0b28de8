#pragma once

#include "engine/ui/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

// A coloured panel.
class Image : public UiElement {
  public:
    Color color = colors::white;
};

}  // namespace engine
