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
    ASSERT_EQ(painter.fills.size(), 1u);
    ASSERT_EQ(painter.texts.size(), 1u);
    test::expect_toast_box(painter.fills[0], painter.texts[0]);

    notices.advance(app::WindowNotices::k_link_seconds + 0.01);
    test::OverlayRecorder later;
    notices.draw_overlay(later);
    EXPECT_TRUE(later.fills.empty());
}

}  // namespace
