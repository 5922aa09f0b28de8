#pragma once

#include <string>

#include "engine/ui/overlay.h"

namespace app {

// The window's own short messages ("Screenshot saved: FILE", a link that
// could not be opened), drawn above everything for a few seconds of real
// time, so they show also while the game is paused or behind an ad.
class WindowNotices final : public engine::OverlayLayer {
  public:
    static constexpr double k_seconds = 2.0;
    static constexpr double k_link_seconds = 6.0;  // long enough to copy an address by hand
    static constexpr int k_overlay_order = 1000;

    void show(std::string text, double seconds = k_seconds);
    // Real time passes; the window calls this once a frame.
    void advance(double real_dt);
    const std::string& current() const { return text_; }
    bool showing() const { return left_ > 0.0; }

    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

  private:
    std::string text_;
    double left_ = 0.0;
};

}  // namespace app
