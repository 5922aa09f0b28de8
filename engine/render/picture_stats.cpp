/*
 * Reduces an RGBA picture to brightness and edge figures in two passes: one turns each pixel into
 * whole-number luma, the other sums those values and the steps between neighbours. Totals are
 * divided only at the end.
 */
#include "engine/render/picture_stats.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr int k_strong_step = 24;
}  // namespace

PictureStats measure_picture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    PictureStats stats;
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return stats;
    }
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<int> luma(w * h);
    // The weights add up to 1000 and the extra 500 rounds to nearest, so luma stays within 0 ...
    // 255: pure red gives (76245 + 500) / 1000 = 76.
    for (std::size_t i = 0; i < w * h; ++i) {
        // Integer Rec. 601 weights (299, 587, 114 per mille).
        luma[i] = (299 * rgba[i * 4] + 587 * rgba[i * 4 + 1] + 114 * rgba[i * 4 + 2] + 500) / 1000;
    }
    double sum = 0.0;
    double lower = 0.0;
    double steps = 0.0;
    std::size_t step_count = 0;
    std::size_t strong = 0;
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            const int v = luma[y * w + x];
            sum += v;
            // An odd height counts its middle row as lower: 3 rows give rows 1 and 2, matching the
            // divisor h - h / 2 = 2.
            if (y >= h / 2) {
                lower += v;
            }
            // Looking only right and down measures each pair once and credits the edge to its left
            // or upper pixel: luma 0 beside 100 in a 2 x 1 picture gives strong_edges 0.5.
            int biggest = 0;
            if (x + 1 < w) {
                const int d = std::abs(luma[y * w + x + 1] - v);
                steps += d;
                ++step_count;
                biggest = d;
            }
            if (y + 1 < h) {
                const int d = std::abs(luma[(y + 1) * w + x] - v);
                steps += d;
                ++step_count;
                biggest = d > biggest ? d : biggest;
            }
            strong += biggest >= k_strong_step ? 1u : 0u;
        }
    }
    const double all = static_cast<double>(w * h);
    stats.mean = static_cast<float>(sum / all);
    stats.lower_mean = static_cast<float>(lower / static_cast<double>((h - h / 2) * w));
    stats.edge_contrast =
        step_count > 0 ? static_cast<float>(steps / static_cast<double>(step_count)) : 0.0f;
    stats.strong_edges = static_cast<float>(static_cast<double>(strong) / all);
    return stats;
}

}  // namespace engine
