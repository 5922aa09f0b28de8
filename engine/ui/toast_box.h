#pragma once

#include <string_view>

#include "engine/ui/color.h"
#include "engine/ui/overlay.h"

namespace engine {

// How a toast is drawn in its row of the toast lane, for the window's
// notices and the Android side's toasts alike: an opaque dark box with a
// light edge, so it reads as a box over a night level or a dark menu as
// well as over snow (a dark box alone melts into a dark scene), and white
// text a margin inside it.
inline constexpr Color k_toast_edge{0.62f, 0.64f, 0.68f, 1.0f};
inline constexpr Color k_toast_fill{0.13f, 0.14f, 0.16f, 1.0f};
inline constexpr Color k_toast_ink{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float k_toast_edge_width = 4.0f;

void draw_toast(OverlayPainter& painter, int row, std::string_view text, float size);

}  // namespace engine
