/*
 * Keeps a coarse grid of flags over a texture, set by the rectangles drawn into it and queried by
 * rectangle later. Marking and querying share one conversion from texture coordinates to blocks,
 * and only the query widens its rectangle. Doubtful input leans towards reporting a press. A reset
 * must come before marking, since marks on an unknown mask are dropped.
 */
#include "engine/render/press_mask.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PressMask::reset(int texture_width, int texture_height) {
    width_ = std::max(texture_width, 1);
    height_ = std::max(texture_height, 1);
    // Rounds up so a partial block at the far edge has its own flag: 20 texels need (20 + 7) / 8 =
    // 3 blocks.
    blocks_x_ = (width_ + k_block_texels - 1) / k_block_texels;
    blocks_y_ = (height_ + k_block_texels - 1) / k_block_texels;
    flags_.assign(static_cast<std::size_t>(blocks_x_) * static_cast<std::size_t>(blocks_y_), 0);
    known_ = true;
    everywhere_ = false;
}

bool PressMask::blocks(const glm::vec2& lo, const glm::vec2& hi, float margin, int& x0, int& y0,
                       int& x1, int& y1) const {
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    const float tx0 = lo.x * w - margin;
    const float ty0 = lo.y * h - margin;
    const float tx1 = hi.x * w + margin;
    const float ty1 = hi.y * h + margin;
    // Not a number anywhere fails every comparison: treat as missing.
    if (!(tx0 <= tx1 && ty0 <= ty1) || tx1 < 0.0f || ty1 < 0.0f || tx0 > w || ty0 > h) {
        return false;
    }
    // Clamps while still a float, so a huge coordinate never reaches the integer cast. It also
    // pulls the far edge inside: in 16 texels, coordinate 1.0 gives block 2, clamped to 1.
    const auto block = [](float texel, int count) {
        const float b = std::floor(texel / static_cast<float>(k_block_texels));
        return static_cast<int>(std::clamp(b, 0.0f, static_cast<float>(count - 1)));
    };
    x0 = block(tx0, blocks_x_);
    y0 = block(ty0, blocks_y_);
    x1 = block(tx1, blocks_x_);
    y1 = block(ty1, blocks_y_);
    return true;
}

void PressMask::mark(const glm::vec2& lo, const glm::vec2& hi) {
    if (!known_ || everywhere_) {
        return;
    }
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    // Checked before blocks(), whose false would make such a footprint look like one that merely
    // misses the target.
    int y1 = 0;
    // A footprint that is not a number presses who knows where.
    if (!(lo.x <= hi.x && lo.y <= hi.y)) {
        everywhere_ = true;
        return;
    }
    if (!blocks(lo, hi, 0.0f, x0, y0, x1, y1)) {
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        std::fill_n(flags_.begin() + static_cast<std::ptrdiff_t>(y * blocks_x_ + x0), x1 - x0 + 1,
                    std::uint8_t{1});
    }
}

bool PressMask::any(const glm::vec2& lo, const glm::vec2& hi) const {
    if (!known_ || everywhere_) {
        return true;
    }
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // With the margin, a rectangle starting at texel 17 reaches back to 15 and so also sees block
    // 1.
    if (!blocks(lo, hi, k_margin_texels, x0, y0, x1, y1)) {
        return !(lo.x <= hi.x && lo.y <= hi.y);  // a rectangle not a number: say yes
    }
    for (int y = y0; y <= y1; ++y) {
        const auto row = flags_.begin() + static_cast<std::ptrdiff_t>(y * blocks_x_);
        if (std::any_of(row + x0, row + x1 + 1, [](std::uint8_t f) { return f != 0; })) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
