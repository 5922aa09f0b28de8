#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// A texture a camera renders into or a compute kernel writes. It keeps a CPU
// copy of its pixels for the CPU kernels and for runs without a window; with
// a window the GPU copy is the one that counts, and the renderer moves
// pixels between the two only when a CPU kernel needs them.
class RenderTexture : public Texture {
  public:
    // color: 8-bit RGBA, the default colour format. depth: one depth value a
    // pixel (what a depth-only camera leaves), sampled as its red channel.
    enum class Format { color, depth };
    enum class Filter { point, bilinear, trilinear };

    RenderTexture(int w, int h, int depth_bits, Format format = Format::color);

    Format format = Format::color;
    int depth_bits = 0;  // 0, 16 or 24; a depth format needs 16 or 24
    Filter filter = Filter::bilinear;
    bool enable_random_write = false;  // a compute kernel writes it

    // Allocates the pixels (cleared to 0 for colour, 1, the far plane, for
    // depth). Returns false, and logs, for a size or depth the device
    // cannot make. The GPU side follows at first use.
    bool create();
    // Frees the pixels and the GPU side; create() makes it again.
    void release();
    bool is_created() const { return created_; }

    int channels() const { return format == Format::depth ? 1 : 4; }
    // channels() floats a pixel in [0, 1], rows from the bottom.
    std::vector<float>& pixels() { return pixels_; }
    const std::vector<float>& pixels() const { return pixels_; }
    float at(int x, int y, int channel = 0) const {
        return pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                           static_cast<std::size_t>(channels()) +
                       static_cast<std::size_t>(channel)];
    }

    // Bumped whenever the CPU pixels change, so the renderer knows to
    // upload them.
    std::uint64_t cpu_revision() const { return cpu_revision_; }
    void mark_cpu_changed() { ++cpu_revision_; }

  private:
    bool created_ = false;
    std::vector<float> pixels_;
    std::uint64_t cpu_revision_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
