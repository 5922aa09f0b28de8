#pragma once

#include <string_view>

#include "engine/ui/button_role.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_anchor.h"

namespace engine {

// Draws what sits above the game: banners, full-screen ads, native dialogs
// and toasts, the consent dialogs. Coordinates are the 1920 x 1080 reference
// canvas (the window scales them). button() answers whether it was clicked
// in this frame; its role says which button the back key presses (a
// dialog's Close or its negative answer).
class OverlayPainter {
  public:
    virtual ~OverlayPainter() = default;
    virtual void fill(const Rect& r, const Color& c) = 0;
    virtual void text(const Rect& r, std::string_view s, float size, const Color& c,
                      TextAlign align = TextAlign::center) = 0;
    virtual bool button(const Rect& r, std::string_view label, ButtonRole role) = 0;
    // How the rectangles drawn next hold on in a window that is not 16:9
    // (until the layer's draw ends). Left to itself (inherit) a rectangle
    // that touches an edge of the canvas stays on that edge of the window
    // and the rest centre, as the canvas does.
    virtual void set_anchor(UiAnchor /*anchor*/) {}
};

// A service that has something to show. The window calls every registered
// layer once a frame, after the game's UI, also while the game is
// suspended behind a full-screen ad. Headless runs never call it.
class OverlayLayer {
  public:
    virtual ~OverlayLayer() = default;
    virtual void draw_overlay(OverlayPainter& painter) = 0;
    // Views that sit in the game's own screen rather than above it (an ad
    // banner): drawn with the game's UI, under its full-screen dialogs and
    // under every overlay.
    virtual void draw_views(OverlayPainter& /*painter*/) {}
    // Higher draws later (on top). Dialogs sit above ads, toasts above all.
    virtual int overlay_order() const { return 0; }
};

}  // namespace engine
