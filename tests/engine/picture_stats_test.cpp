// The screenshot figures that tell how readable a course's picture is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/picture_stats.h"

namespace {

std::vector<std::uint8_t> picture(int w, int h, auto shade) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<std::uint8_t>(shade(x, y));
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    return rgba;
}

TEST(PictureStats, MeasuresBrightnessAndEdges) {
    // Flat grey: bright but without an edge.
    const auto flat = engine::measure_picture(8, 8, picture(8, 8, [](int, int) { return 100; }));
    EXPECT_FLOAT_EQ(flat.mean, 100.0f);
    EXPECT_FLOAT_EQ(flat.lower_mean, 100.0f);
    EXPECT_FLOAT_EQ(flat.edge_contrast, 0.0f);
    EXPECT_FLOAT_EQ(flat.strong_edges, 0.0f);

    // Black top half, white bottom half of a 4 x 4: one row of pixels steps
    // by 255 downward, the other 23 neighbour pairs do not step.
    const auto split =
        engine::measure_picture(4, 4, picture(4, 4, [](int, int y) { return y >= 2 ? 255 : 0; }));
    EXPECT_FLOAT_EQ(split.mean, 127.5f);
    EXPECT_FLOAT_EQ(split.lower_mean, 255.0f);
    EXPECT_FLOAT_EQ(split.edge_contrast, 255.0f * 4.0f / 24.0f);
    EXPECT_FLOAT_EQ(split.strong_edges, 4.0f / 16.0f);

    // Colour counts by how bright the eye finds it: pure green outshines
    // pure blue.
    std::vector<std::uint8_t> green{0, 255, 0, 255};
    std::vector<std::uint8_t> blue{0, 0, 255, 255};
    EXPECT_GT(engine::measure_picture(1, 1, green).mean,
              engine::measure_picture(1, 1, blue).mean * 4.0f);
}

TEST(PictureStats, AShortOrEmptyBufferMeasuresNothing) {
    const std::vector<std::uint8_t> short_rows(4 * 4 * 4 - 1, 200);
    for (const auto& s :
         {engine::measure_picture(4, 4, short_rows), engine::measure_picture(0, 4, short_rows),
          engine::measure_picture(-2, 4, short_rows)}) {
        EXPECT_EQ(s.mean, 0.0f);
        EXPECT_EQ(s.edge_contrast, 0.0f);
    }
}

}  // namespace
