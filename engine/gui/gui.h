#pragma once

#include <string_view>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace engine::gui {

// Immediate-mode controls for on_gui(). Outside a GUI pass, or with no GUI
// backend, buttons report no press and values come back unchanged.
bool button(const Rect& r, std::string_view text);
void box(const Rect& r, std::string_view text);
void label(const Rect& r, std::string_view text);
float horizontal_slider(const Rect& r, float value, float min, float max);
bool toggle(const Rect& r, bool value, std::string_view text);

// True once any control of the behaviour whose on_gui() is running was
// operated in it (the frame clears it before each on_gui()); a caller may
// reset it.
bool changed();
void set_changed(bool value);

// The skin's label text colour.
Color& label_color();

// Called by the frame around the GUI phase.
void begin_pass();
void end_pass();

}  // namespace engine::gui
