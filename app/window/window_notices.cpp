/*
 * Keeps one message and its remaining seconds; a newer message replaces both.
 */
#include "app/window/window_notices.h"

#include <algorithm>

#include "engine/ui/toast_box.h"

namespace app {

void WindowNotices::show(std::string text, double seconds) {
    text_ = std::move(text);
    left_ = seconds;
}

void WindowNotices::advance(double real_dt) {
    // A negative step counts as 0, so it cannot lengthen a message.
    left_ = std::max(0.0, left_ - std::max(0.0, real_dt));
}

void WindowNotices::draw_overlay(engine::OverlayPainter& painter) {
    if (!showing()) {
        return;
    }
    engine::draw_toast(painter, 0, text_, 32.0f);
}

}  // namespace app
