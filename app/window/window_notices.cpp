#include "app/window/window_notices.h"

#include <algorithm>

#include "engine/ui/toast_lane.h"

namespace app {

namespace {
constexpr engine::Rect k_box = engine::toast_row(0);  // the toast lane, under the banners
constexpr engine::Color k_back{0.05f, 0.06f, 0.07f, 0.85f};
constexpr engine::Color k_text{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void WindowNotices::show(std::string text, double seconds) {
    text_ = std::move(text);
    left_ = seconds;
}

void WindowNotices::advance(double real_dt) {
    left_ = std::max(0.0, left_ - std::max(0.0, real_dt));
}

void WindowNotices::draw_overlay(engine::OverlayPainter& painter) {
    if (!showing()) {
        return;
    }
    painter.set_anchor(engine::k_toast_anchor);
    painter.fill(k_box, k_back);
    painter.text(engine::toast_text(0), text_, 32.0f, k_text);
}

}  // namespace app
