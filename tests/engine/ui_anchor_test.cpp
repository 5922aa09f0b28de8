// Anchors: where a canvas rectangle lands in a window that is not 16:9.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/canvas_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"

namespace {

using engine::AnchorSide;
using engine::Rect;
using engine::UiAnchor;

// Compares to a hundredth of a pixel, because the mapping scales in floating point and exact
// equality could fail on rounding alone.
void expect_rect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST(UiAnchor, EachSideKeepsItsScaledDistanceFromItsEdge) {
    // 960 x 960: scale 0.5, the canvas 540 high, centred 210 down.
    const auto t = engine::CanvasTransform::fit(960, 960);
    // On the 1920 x 1080 canvas this leaves 1920 - 300 = 1620 to its right and 1080 - 180 = 900
    // below, which scale to 810 and 450.
    const Rect r{100.0f, 100.0f, 200.0f, 80.0f};
    struct Case {
        const char* what;
        UiAnchor anchor;
        Rect want;
    };
    // Bottom right lands at 960 - 450 - 40 = 470 down. Stretch keeps both margins, from 50 to 960
    // - 450 = 510, so the height becomes 460. The canvas fills the width, so x is 50 throughout.
    const Case cases[] = {
        {"centre: where the canvas sits", UiAnchor::centre(), {50, 260, 100, 40}},
        {"nothing said: the centre", UiAnchor{}, {50, 260, 100, 40}},
        {"top left", UiAnchor::top_left(), {50, 50, 100, 40}},
        {"bottom right", UiAnchor::bottom_right(), {50, 470, 100, 40}},
        {"stretched down the window", {AnchorSide::start, AnchorSide::stretch}, {50, 50, 100, 460}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_rect(t.to_window(r, c.anchor), c.want);
    }
    // At 16:9 every anchor is the same place.
    const auto wide = engine::CanvasTransform::fit(1280, 720);
    // Without bars there is no spare room for an anchor to shift into.
    expect_rect(wide.to_window(r, UiAnchor::bottom_right()), wide.to_window(r));
}

}  // namespace
