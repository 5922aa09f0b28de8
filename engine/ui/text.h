/*
 * A string drawn in a UI element's rectangle; overlay painters use the same alignment values.
 */
#pragma once

#include <string>

#include "engine/ui/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

enum class TextAlign { left, center, right };

class Text : public UiElement {
  public:
    std::string text;
    float font_size = 36.0f;  // canvas pixels
    Color color = colors::white;
    TextAlign align = TextAlign::center;
};

}  // namespace engine
