#pragma once

#include "engine/ui/rect.h"
#include "engine/ui/ui_anchor.h"

namespace engine {

// The lane of the screen that toasts and the window's notices share, in
// canvas pixels: under the top banners (the tallest, at the top right, is
// 100 high) and one row per kind, so a toast sits on neither a banner nor
// another toast. Its left edge clears the main menu's sidebar (up to 730,
// the game's title at its top) and its right edge the HUD's buttons in a
// level (from 1680), so a toast never covers the title or a button at the
// top. Row 0 holds the window's notices, row 1 the Android side's toasts.
// The lane holds on to the window's top edge, as the banners do, so in a
// 4:3 window it stays right under them; a toast's text keeps a margin
// inside its box and takes a smaller size when it would not fit.
// The top banners' lane, in canvas pixels: the tallest banner at the top
// (320 x 50 at two canvas pixels a dp) is 100 high and holds on to the
// window's top edge. A panel whose top is near the canvas top starts a
// margin below this lane, so no banner covers its corner at 16:9, where the
// canvas top is the window's.
inline constexpr float k_banner_lane_height = 100.0f;

inline constexpr float k_toast_lane_left = 760.0f;
inline constexpr float k_toast_lane_width = 900.0f;
inline constexpr float k_toast_lane_top = 130.0f;
inline constexpr float k_toast_row_height = 96.0f;
inline constexpr float k_toast_row_gap = 14.0f;

constexpr Rect toast_row(int row) {
    return Rect{k_toast_lane_left,
                k_toast_lane_top + static_cast<float>(row) * (k_toast_row_height + k_toast_row_gap),
                k_toast_lane_width, k_toast_row_height};
}

inline constexpr UiAnchor k_toast_anchor = UiAnchor::top();
inline constexpr float k_toast_padding = 28.0f;

constexpr Rect toast_text(int row) {
    const Rect r = toast_row(row);
    return Rect{r.x + k_toast_padding, r.y + k_toast_padding / 4.0f,
                r.width - 2.0f * k_toast_padding, r.height - k_toast_padding / 2.0f};
}

}  // namespace engine
