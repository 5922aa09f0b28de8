// The renderer's textures: render targets made on first use, CPU pixels
// uploaded when they changed, GPU pixels read back, and binding for a draw.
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

// Gives the number that stands for a texture in draw-list keys, creating its GL side on the way. 0
// means nothing to sample: no texture, one that is not a RenderTexture, or one not yet created.
unsigned GlRenderer::texture_id(Texture* t) {
    if (!t) {
        return 0;
    }
    auto* rt = dynamic_cast<RenderTexture*>(t);
    if (!rt || !ensure_render_target(*rt)) {
        return 0;
    }
    return gl_of(*rt)->id;
}

// Makes the GL side match the texture's size and kind, and returns whether one exists. A rebuild
// leaves framebuffer 0 bound, so callers that draw into a target must call this before binding it.
bool GlRenderer::ensure_render_target(RenderTexture& t) {
    if (!t.is_created()) {
        return false;
    }
    GlTexture* g = gl_of(t);
    if (g && g->w == t.width && g->h == t.height &&
        g->depth == (t.format == RenderTexture::Format::depth)) {
        return g->tex != 0;
    }
    auto made = std::make_unique<GlTexture>(context_alive_);
    g = made.get();
    g->w = t.width;
    g->h = t.height;
    g->depth = t.format == RenderTexture::Format::depth;
    g->id = next_texture_id_++ & 0xfffffu;
    if (g->id == 0) {
        g->id = next_texture_id_++;
    }
    glGenTextures(1, &g->tex);
    glBindTexture(GL_TEXTURE_2D, g->tex);
    if (g->depth) {
        // Only two depth precisions are used: 32 bits asked for gives 24, and 0 gives 16.
        glTexImage2D(GL_TEXTURE_2D, 0,
                     t.depth_bits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.width,
                     t.height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    const bool mip = t.filter == RenderTexture::Filter::trilinear && !g->depth;
    const GLint min_filter = t.filter == RenderTexture::Filter::point ? GL_NEAREST
                             : mip                                    ? GL_LINEAR_MIPMAP_LINEAR
                                                                      : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    t.filter == RenderTexture::Filter::point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A mipmapped filter needs every level to exist, or GL treats the texture as incomplete.
    if (mip) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glGenFramebuffers(1, &g->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
    if (g->depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g->tex, 0);
        // With no colour attachment, drawing and reading colour must be switched off, or OpenGL
        // 3.3 counts the framebuffer as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->tex, 0);
        // Without a depth attachment GL lets every depth test pass, so with depth_bits of 0 nearer
        // meshes do not hide farther ones by depth.
        if (t.depth_bits > 0) {
            glGenRenderbuffers(1, &g->depth_rb);
            glBindRenderbuffer(GL_RENDERBUFFER, g->depth_rb);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  t.depth_bits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                                  t.width, t.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      g->depth_rb);
        }
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Still usable as a texture; cameras that target it draw nothing.
        log_error("renderer: a " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                  " render texture cannot be drawn into on this device");
        glDeleteFramebuffers(1, &g->fbo);
        g->fbo = 0;
    }
    // Stored first because upload_if_changed reaches the GL side through gl_of(t).
    t.device = std::move(made);
    upload_if_changed(t);
    return true;
}

void GlRenderer::upload_if_changed(RenderTexture& t) {
    GlTexture* g = gl_of(t);
    if (!g || g->uploaded_revision == t.cpu_revision()) {
        return;
    }
    if (!t.has_cpu_copy()) {
        // Nothing on the CPU to send: the texture reads as cleared, so the
        // GPU side is cleared there and no CPU copy is made for it.
        if (g->fbo == 0) {
            t.pixels();  // cannot be drawn into: cleared by an upload instead
        } else {
            clear_on_gpu(t);
            g->uploaded_revision = t.cpu_revision();
            g->gpu_newer = false;
            if (g->depth) {
                g->presses.reset(g->w, g->h);
            }
            return;
        }
    }
    glBindTexture(GL_TEXTURE_2D, g->tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height,
                    g->depth ? GL_DEPTH_COMPONENT : GL_RGBA, GL_FLOAT, t.pixels().data());
    if (t.filter == RenderTexture::Filter::trilinear && !g->depth) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    g->uploaded_revision = t.cpu_revision();
    g->gpu_newer = false;
    // Pixels from the CPU: what presses where is no longer the renderer's to know.
    g->presses.mark_everywhere();
}

void GlRenderer::clear_on_gpu(RenderTexture& t) {
    GlTexture& g = *gl_of(t);
    // Called from within a pass too (a draw's texture made on first use), so
    // everything it touches is put back as it was.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    GLboolean depth_mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(g.depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glDepthMask(depth_mask);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (t.filter == RenderTexture::Filter::trilinear && !g.depth) {
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

// Overwrites the CPU pixels, which must already be sized for the whole texture, and waits for
// pending GPU drawing to it. Returns false when there is no GL side or no CPU array to fill.
bool GlRenderer::download(RenderTexture& t) {
    GlTexture* g = gl_of(t);
    // The CPU copy is made here if nothing asked for it before.
    if (!g || t.pixels().empty()) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, g->tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, g->depth ? GL_DEPTH_COMPONENT : GL_RGBA, GL_FLOAT,
                  t.pixels().data());
    g->gpu_newer = false;
    return true;
}

// Binds something to the unit in every case. True means the texture itself, with current CPU
// pixels; false means the white texture, and draw_batches then leaves out the shader feature that
// samples it.
bool GlRenderer::prepare_texture(Texture* t, unsigned unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    auto* rt = dynamic_cast<RenderTexture*>(t);
    // Sampling the texture being drawn into is a feedback loop: neutral instead.
    if (rt && rt != current_target_ && ensure_render_target(*rt)) {
        upload_if_changed(*rt);
        glBindTexture(GL_TEXTURE_2D, gl_of(*rt)->tex);
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    return false;
}

}  // namespace engine
