// Where an imprint target may hold a press: it may over-report, never miss.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/press_mask.h"

namespace {

// The footprint covers texels 64 to 68 across and 256 to 262 down, and the cases probe around
// those bounds. The mask takes its corners as fractions of the target, hence the divisions by 128
// and 512.
TEST(PressMask, ReportsEveryMarkedRectangleAndNothingFarFromThem) {
    engine::PressMask mask;
    EXPECT_TRUE(mask.any({0.4f, 0.4f}, {0.5f, 0.5f})) << "a target never cleared is unknown";
    mask.reset(128, 512);
    EXPECT_FALSE(mask.any({0.0f, 0.0f}, {1.0f, 1.0f})) << "cleared: nothing pressed";

    // A wheel's footprint, 4 x 6 texels, near the target's middle.
    mask.mark({64.0f / 128.0f, 256.0f / 512.0f}, {68.0f / 128.0f, 262.0f / 512.0f});
    struct Case {
        float x0, y0, x1, y1;  // texels
        bool pressed;
        const char* what;
    };
    // The two bilinear cases leave a gap of one texel: 69 starts one past 68, and 63 ends one
    // before 64. The unpressed cases stay at least 12 texels clear on one axis, such as 80 against
    // 68, which leaves the mask room to over-report in between.
    const Case cases[] = {
        {65, 257, 66, 258, true, "inside the footprint"},
        {0, 0, 128, 512, true, "the whole target"},
        {69, 263, 70, 264, true, "a texel beyond its corner (bilinear reach)"},
        {40, 256, 63, 262, true, "ending a texel short of it (bilinear reach)"},
        {0, 0, 50, 512, false, "the strip west of it"},
        {0, 300, 128, 512, false, "the far end"},
        {80, 200, 128, 250, false, "off to the side and before it"},
        {-50, -50, -10, -10, false, "outside the target"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mask.any({c.x0 / 128.0f, c.y0 / 512.0f}, {c.x1 / 128.0f, c.y1 / 512.0f}),
                  c.pressed)
            << c.what;
    }

    // A footprint past the target's edge marks the edge it reaches.
    mask.mark({1.2f, 0.0f}, {1.5f, 0.01f});
    EXPECT_FALSE(mask.any({0.9f, 0.0f}, {1.0f, 0.1f})) << "wholly outside: nothing";
    mask.mark({0.95f, 0.9f}, {1.5f, 1.5f});
    EXPECT_TRUE(mask.any({0.97f, 0.95f}, {1.0f, 1.0f}));

    // Clearing the target clears the record.
    mask.reset(128, 512);
    // This is the texel that counted as pressed in the first case.
    EXPECT_FALSE(mask.any({65.0f / 128.0f, 257.0f / 512.0f}, {66.0f / 128.0f, 258.0f / 512.0f}));
}

TEST(PressMask, WhatItCannotPlaceCountsAsPressedEverywhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::PressMask mask;
    mask.reset(64, 64);
    // One bad coordinate is enough. The query at 0.8 lies far from the corner at 0.2, so it is
    // true only if the mark counts for the whole target.
    mask.mark({nan, 0.1f}, {0.2f, 0.2f});
    EXPECT_TRUE(mask.any({0.8f, 0.8f}, {0.9f, 0.9f})) << "a footprint that is not a number";

    mask.reset(64, 64);
    // The mask was just cleared, so the true answer comes from the question alone.
    EXPECT_TRUE(mask.any({nan, nan}, {nan, nan})) << "a question that is not a number";

    mask.mark_everywhere();  // pixels from the CPU
    EXPECT_TRUE(mask.any({0.8f, 0.8f}, {0.9f, 0.9f}));
    mask.reset(64, 64);
    EXPECT_FALSE(mask.any({0.8f, 0.8f}, {0.9f, 0.9f})) << "until the target is cleared";
}

}  // namespace
