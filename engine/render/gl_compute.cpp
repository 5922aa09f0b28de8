// Compute kernels: on the GPU where the context has compute shaders, on
// the CPU otherwise (or when asked to).
#include "engine/render/gl_renderer.h"

#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl_convention.h"
#include "engine/render/gl_renderer_parts.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

using namespace gl_detail;

// Runs the kernel's C++ version, or compiles its GLSL on first use and dispatches that. False
// means an unknown kernel, no version that can run here, or a program that failed to build.
bool GlRenderer::dispatch(ComputeShader& shader, int kernel_index, int groups_x, int groups_y,
                          int groups_z) {
    const ComputeKernel* k = shader.kernel(kernel_index);
    if (!k) {
        return false;
    }
    const bool gpu = gpu_compute_ && !prefer_cpu_ && k->glsl;
    if (!gpu) {
        if (!k->cpu) {
            return false;
        }
        // The CPU works on the CPU pixels: bring back what the GPU drew.
        for (const auto& b : shader.textures()) {
            if (b.kernel != kernel_index) {
                continue;
            }
            auto* rt = dynamic_cast<RenderTexture*>(b.texture.get());
            GlTexture* g = rt ? gl_of(*rt) : nullptr;
            // Only textures the GPU wrote last are read back; for the others the CPU pixels are
            // already current.
            if (g && g->gpu_newer) {
                download(*rt);
            }
        }
        k->cpu(shader, kernel_index, groups_x, groups_y, groups_z);
        return true;
    }
    // The first GPU dispatch gives the shader one program slot and one failed flag per kernel. The
    // raw pointer is taken before the move, which leaves the unique_ptr empty.
    auto* dev = dynamic_cast<GlCompute*>(shader.device.get());
    if (!dev) {
        auto made = std::make_unique<GlCompute>();
        made->programs.resize(static_cast<std::size_t>(shader.kernel_count()));
        made->failed.resize(static_cast<std::size_t>(shader.kernel_count()), false);
        dev = made.get();
        shader.device = std::move(made);
    }
    const auto ki = static_cast<std::size_t>(kernel_index);
    // A failed build is remembered, so a kernel dispatched every frame compiles and logs its error
    // once.
    if (dev->failed[ki]) {
        return false;
    }
    if (!dev->programs[ki]) {
        auto prog = std::make_unique<GlProgram>();
        std::string error;
        if (!prog->build_compute(k->glsl, error)) {
            log_error("ComputeShader \"" + shader.name() + "\" kernel \"" + k->name +
                      "\": " + error);
            dev->failed[ki] = true;
            return false;
        }
        dev->programs[ki] = std::move(prog);
    }
    GlProgram& prog = *dev->programs[ki];
    glUseProgram(prog.id());
    // Uploads bind textures as they go, so all of them happen before any
    // binding the kernel reads.
    for (const auto& b : shader.textures()) {
        auto* rt = dynamic_cast<RenderTexture*>(b.texture.get());
        if (b.kernel == kernel_index && rt && ensure_render_target(*rt)) {
            upload_if_changed(*rt);
        }
    }
    GLint sampler_unit = 0;
    GLuint image_unit = 0;
    for (const auto& b : shader.textures()) {
        if (b.kernel != kernel_index) {
            continue;
        }
        auto* rt = dynamic_cast<RenderTexture*>(b.texture.get());
        if (!rt || !ensure_render_target(*rt)) {
            continue;
        }
        GlTexture* g = gl_of(*rt);
        const GLint loc = prog.uniform(b.name);
        // Images and samplers number their units separately: a sampled texture followed by two
        // random-write ones gets sampler unit 0, then image units 0 and 1. A depth texture is
        // sampled even with random write on, since GL has no image format for depth.
        if (rt->enable_random_write && !g->depth) {
            glBindImageTexture(image_unit, g->tex, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
            glUniform1i(loc, static_cast<GLint>(image_unit));
            ++image_unit;
            // Set for every image bound, whether or not the kernel writes it, so a later CPU
            // dispatch downloads it first.
            g->gpu_newer = true;
        } else {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler_unit));
            glBindTexture(GL_TEXTURE_2D, g->tex);
            glUniform1i(loc, sampler_unit);
            ++sampler_unit;
        }
    }
    // Floats belong to the shader, not to one kernel, so each program is offered them all; GL
    // ignores a set to location -1.
    for (const auto& f : shader.floats()) {
        glUniform1f(prog.uniform(f.name), f.value);
    }
    glDispatchCompute(static_cast<GLuint>(groups_x), static_cast<GLuint>(groups_y),
                      static_cast<GLuint>(groups_z));
    // Image writes are not ordered against later GL commands by themselves; without the barrier a
    // following draw or readback could see old pixels.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // The sampler loop may have left a higher unit active, and later binds that don't choose a
    // unit would land there.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace engine
