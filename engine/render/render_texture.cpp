#include "engine/render/render_texture.h"

#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {
// Beyond this a texture is a content mistake, not a wish for detail.
constexpr int k_max_side = 8192;
}  // namespace

RenderTexture::RenderTexture(int w, int h, int depth, Format f) : format(f), depth_bits(depth) {
    width = w;
    height = h;
}

bool RenderTexture::create() {
    if (width <= 0 || height <= 0 || width > k_max_side || height > k_max_side) {
        log_error("RenderTexture: cannot create a " + std::to_string(width) + " x " +
                  std::to_string(height) + " texture");
        return false;
    }
    if (depth_bits != 0 && depth_bits != 16 && depth_bits != 24) {
        log_error("RenderTexture: depth buffers have 0, 16 or 24 bits, not " +
                  std::to_string(depth_bits));
        return false;
    }
    if (format == Format::depth && depth_bits == 0) {
        depth_bits = 16;  // a depth texture is its depth buffer
    }
    // A copy from an earlier create() no longer holds: the texture reads as
    // cleared again, and the GPU side (remade for a new size, kept for the
    // same one) is cleared through this revision or at its making.
    pixels_.clear();
    pixels_.shrink_to_fit();
    created_ = true;
    mark_cpu_changed();
    return true;
}

void RenderTexture::ensure_cpu_copy() const {
    if (!created_ || !pixels_.empty()) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              static_cast<std::size_t>(channels());
    pixels_.assign(count, format == Format::depth ? 1.0f : 0.0f);
}

void RenderTexture::release() {
    pixels_.clear();
    // clear() alone would keep the vector's capacity.
    pixels_.shrink_to_fit();
    device.reset();
    created_ = false;
}

}  // namespace engine
