// The window's own notices: shown for their time, in the toast lane.
#include <gtest/gtest.h>

#include "app/window/window_notices.h"
#include "support/overlay_recorder.h"

namespace {

TEST(WindowNotices, ANoticeIsAToastInTheLaneForItsTime) {
    app::WindowNotices notices;
    notices.show("No browser could open the link: https://www.example.com/a/rather/long/path",
                 app::WindowNotices::k_link_seconds);
    test::OverlayRecorder painter;
    notices.draw_overlay(painter);
    test::expect_toast_box(painter);

    notices.advance(app::WindowNotices::k_link_seconds + 0.01);
    test::OverlayRecorder later;
    notices.draw_overlay(later);
    EXPECT_TRUE(later.fills.empty());
}

}  // namespace
