/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, rebuilt by ensure only when the
 * asked size changes. A frame calls ensure, draws into framebuffer() and then calls show. show
 * must follow a true result, since with fbo_ at 0 it would read the window itself. A rebuild
 * leaves framebuffer 0 bound, so the drawing code has to bind fbo_ afterwards.
 */
#include "engine/render/gl_scene_target.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/log/log.h"

namespace engine {

GlSceneTarget::~GlSceneTarget() {
    release();
}

// Zeroed names make a second call harmless; w_ and h_ stay, so ensure still knows which size
// failed.
void GlSceneTarget::release() {
    if (fbo_ != 0) {
        glDeleteFramebuffers(1, &fbo_);
    }
    if (colour_ != 0) {
        glDeleteRenderbuffers(1, &colour_);
    }
    if (depth_ != 0) {
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = colour_ = depth_ = 0;
}

bool GlSceneTarget::ensure(int width, int height) {
    // A refused size returns false here, with no new GL call and no second log line.
    if (width == w_ && height == h_) {
        return !failed_ && fbo_ != 0;
    }
    release();
    w_ = width;
    h_ = height;
    failed_ = false;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log_error("renderer: no " + std::to_string(width) + " x " + std::to_string(height) +
                  " target for the scaled picture (status " + std::to_string(status) +
                  "); drawing at the window's size");
        release();
        failed_ = true;
        return false;
    }
    return true;
}

void GlSceneTarget::show(int window_width, int window_height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box clips a blit too, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, window_width, window_height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
