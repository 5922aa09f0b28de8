#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// A texture a camera renders into or a compute kernel writes. Its CPU copy
// of the pixels is made the first time something asks for it (a CPU kernel,
// a read-back, a test, a run without a window that computes on it), cleared
// like the GPU side; until then the texture lives on the GPU alone. With a
// window nothing but a CPU kernel or a read-back asks, so the sixteen
// imprint targets of a snow level cost no CPU memory (2 MB each otherwise),
// and the renderer moves pixels between the two copies only when a CPU
// kernel needs them.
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

    // Makes the texture usable: its pixels read as cleared (0 for colour,
    // 1, the far plane, for depth). Returns false, and logs, for a size or
    // depth the device cannot make. The GPU side follows at first use; the
    // CPU copy when first asked for.
    bool create();
    // Frees the pixels and the GPU side; create() makes it again.
    void release();
    bool is_created() const { return created_; }

    int channels() const { return format == Format::depth ? 1 : 4; }
    // channels() floats a pixel in [0, 1], rows from the bottom; made, cleared,
    // on the first call after create(), empty before it.
    std::vector<float>& pixels() {
        ensure_cpu_copy();
        return pixels_;
    }
    const std::vector<float>& pixels() const {
        ensure_cpu_copy();
        return pixels_;
    }
    // Whether the CPU copy exists yet (the renderer then has nothing to
    // upload and clears the GPU side itself).
    bool has_cpu_copy() const { return !pixels_.empty(); }
    float at(int x, int y, int channel = 0) const {
        ensure_cpu_copy();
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
    void ensure_cpu_copy() const;

    bool created_ = false;
    // Mutable: made on first read, which changes nothing anyone can see.
    mutable std::vector<float> pixels_;
    std::uint64_t cpu_revision_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
