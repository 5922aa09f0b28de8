#pragma once

#include <string_view>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace engine {

// Draws the immediate-mode GUI controls and answers whether they were
// operated. Rectangles are screen pixels, origin top-left.
class GuiBackend {
  public:
    virtual ~GuiBackend() = default;
    virtual void begin_pass() {}
    virtual void end_pass() {}
    virtual bool button(const Rect& r, std::string_view text) = 0;
    virtual void box(const Rect& r, std::string_view text) = 0;
    virtual void label(const Rect& r, std::string_view text, const Color& color) = 0;
    virtual float horizontal_slider(const Rect& r, float value, float min, float max) = 0;
    virtual bool toggle(const Rect& r, bool value, std::string_view text) = 0;
};

}  // namespace engine
