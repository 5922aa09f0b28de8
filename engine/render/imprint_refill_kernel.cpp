// The deformable ground's refill pass, "ImprintRefill" kernel 0 ("CSMain").
//
// "New" is this frame's render of what presses into the ground (a depth
// texture: 1 where nothing is, less where something presses). "Memory" is
// the imprint kept between frames: 0 flat, 1 pressed fully. Each pass the
// memory fills back in by "Reduce" and then takes the deeper of itself and
// this frame's press, so a wheel that stands still keeps its mark while an
// old track fades.
#include <algorithm>
#include <cstddef>

#include "engine/render/builtin_kernels.h"
#include "engine/render/compute_shader.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {

constexpr const char* k_glsl = R"(#version 430
layout(local_size_x = 8, local_size_y = 8) in;
uniform float Reduce;
uniform sampler2D New;
layout(rgba8) uniform image2D Memory;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = imageSize(Memory);
    if (p.x >= size.x || p.y >= size.y) {
        return;
    }
    ivec2 src_size = textureSize(New, 0);
    ivec2 q = (p * src_size) / size;
    float press = 1.0 - texelFetch(New, q, 0).r;
    vec4 m = imageLoad(Memory, p);
    float v = max(m.r - Reduce, press);
    v = clamp(v, 0.0, 1.0);
    imageStore(Memory, p, vec4(v, v, v, 1.0));
}
)";

// Memory is 8 bits a channel on the device; the CPU keeps the same steps so
// both paths agree to the last bit.
float quantise(float v) {
    return static_cast<float>(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)) / 255.0f;
}

void refill_cpu(ComputeShader& shader, int kernel, int groups_x, int groups_y, int groups_z) {
    RenderTexture* fresh = shader.render_texture(kernel, "New");
    RenderTexture* memory = shader.render_texture(kernel, "Memory");
    if (!fresh || !memory || groups_z <= 0) {
        return;
    }
    const float reduce = shader.get_float("Reduce");
    const int w = std::min(groups_x * 8, memory->width);
    const int h = std::min(groups_y * 8, memory->height);
    std::vector<float>& m = memory->pixels();
    const int mc = memory->channels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int qx = x * fresh->width / memory->width;
            const int qy = y * fresh->height / memory->height;
            const float press = 1.0f - fresh->at(qx, qy, 0);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(memory->width) +
                 static_cast<std::size_t>(x)) *
                static_cast<std::size_t>(mc);
            const float v = quantise(std::max(quantise(m[i]) - reduce, press));
            for (int c = 0; c < mc; ++c) {
                m[i + static_cast<std::size_t>(c)] = c == 3 ? 1.0f : v;
            }
        }
    }
    memory->mark_cpu_changed();
}

}  // namespace

ComputeShaderDef imprint_refill_shader() {
    return ComputeShaderDef{
        "ImprintRefill", {ComputeKernel{"CSMain", 8, 8, k_glsl, {"New", "Memory"}, &refill_cpu}}};
}

}  // namespace engine
