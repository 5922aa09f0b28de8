#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Where a depth target that presses ground (an imprint camera's) may hold
// anything nearer than its far plane: a flag per block of texels, set from
// the footprints of what was drawn into it. Pressed ground reads exactly
// unpressed wherever no flag is set, so there it can be drawn with fewer
// samples and look the same. It only ever over-reports: a footprint marks
// every block it touches, and a target whose pixels came from elsewhere
// (an upload from the CPU) counts as pressed everywhere.
//
// Rectangles are in the target's texture coordinates (0 ... 1 each way).
class PressMask {
  public:
    // Texels a block is wide and high.
    static constexpr int k_block_texels = 8;
    // How far beyond a rectangle a set flag still counts, in texels: a
    // bilinear sample reads the texel beside the one it lands in.
    static constexpr float k_margin_texels = 2.0f;

    // Nothing pressed, for a target of this size (cleared to its far plane).
    void reset(int texture_width, int texture_height);
    // Pressed anywhere: the pixels are not the renderer's own draws.
    void mark_everywhere() { everywhere_ = true; }
    void mark(const glm::vec2& lo, const glm::vec2& hi);
    // Whether anything may be pressed within the rectangle (grown by the
    // margin). A mask never reset knows nothing and answers yes.
    bool any(const glm::vec2& lo, const glm::vec2& hi) const;

  private:
    // The blocks a rectangle grown by `margin` texels covers, clamped to
    // the target; false when it misses the target altogether.
    bool blocks(const glm::vec2& lo, const glm::vec2& hi, float margin, int& x0, int& y0, int& x1,
                int& y1) const;

    int width_ = 0;  // of the target, in texels
    int height_ = 0;
    int blocks_x_ = 0;
    int blocks_y_ = 0;
    bool known_ = false;
    bool everywhere_ = false;
    std::vector<std::uint8_t> flags_;
};

}  // namespace engine
