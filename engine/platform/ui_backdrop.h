#pragma once

#include <imgui.h>

namespace engine {

// An opaque backdrop over the whole window, queued in a draw list as a clear
// of the window to its colour instead of a rectangle. Nothing drawn before it
// shows through either way, and the colour reaches every pixel exactly as
// the rectangle's would (one 8-bit value per channel, full alpha), but the
// software driver clears a window at a fraction of the cost of blending a
// full-window rectangle: on the terms dialog of the first start that was
// most of the first frame's pixel work.
//
// `colour` must be opaque (alpha 255); see ui_painter.cpp.
void add_backdrop_clear(ImDrawList& list, ImU32 colour);

}  // namespace engine
