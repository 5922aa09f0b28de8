// The renderer's lights: the sun's shadow map (made only once a scene's
// sun casts shadows) and the per-camera light values every lit program takes.
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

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

bool GlRenderer::ensure_shadow_map() {
    if (shadow_fbo_ != 0) {
        return true;
    }
    if (shadow_map_failed_) {
        return false;
    }
    glGenTextures(1, &shadow_texture_);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, k_shadow_size, k_shadow_size, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log_error("renderer: no shadow map on this device; lights cast no shadows");
        glDeleteFramebuffers(1, &shadow_fbo_);
        glDeleteTextures(1, &shadow_texture_);
        shadow_fbo_ = 0;
        shadow_texture_ = 0;
        shadow_map_failed_ = true;
    }
    return ok;
}

void GlRenderer::set_shadow_view(const glm::vec3& focus) {
    const glm::quat rot = sun_->transform().rotation();
    const glm::vec3 dir = glm::normalize(rot * glm::vec3(0, 0, 1));
    glm::mat4 light_to_world = glm::mat4_cast(rot);
    light_to_world[3] = glm::vec4(focus - dir * (k_shadow_depth * 0.5f), 1.0f);
    const glm::mat4 view = gl_convention::view_matrix(light_to_world);
    const glm::mat4 proj =
        gl_convention::orthographic(k_shadow_half_extent, 1.0f, 0.5f, k_shadow_depth);
    light_view_proj_ = proj * view;
    shadow_focus_ = focus;
}

void GlRenderer::shadow_pass() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, k_shadow_size, k_shadow_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // Both faces, so thin and open shapes still throw a shadow.
    glDisable(GL_CULL_FACE);
    pass_.view_proj = light_view_proj_;
    pass_.camera_pos = shadow_focus_;
    ++pass_serial_;
    draw_batches(0, true, false);
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::set_camera_lights(const glm::vec3& cam_pos) {
    const Environment& env = environment_ ? *environment_ : *default_environment_;
    PassValues& pv = pass_;
    glm::vec3 sun_dir(0.3f, -0.8f, 0.5f);
    glm::vec3 sun_col(1.0f, 0.97f, 0.9f);
    if (sun_) {
        sun_dir = sun_->transform().forward();
        sun_col = rgb(sun_->color, sun_->intensity);
    }
    pv.sun_dir = glm::normalize(sun_dir);
    pv.sun_color = sun_col;
    pv.ambient = rgb(env.ambient);
    pv.ground_ambient = rgb(env.ambient) * 0.55f;
    pv.fog_color = rgb(env.fog_color);
    pv.fog_density = env.fog_density;

    // The spot lights nearest the camera.
    const std::size_t count = std::min<std::size_t>(spots_.size(), gl_shaders::k_max_spot_lights);
    if (spots_.size() > count) {
        std::nth_element(spots_.begin(), spots_.begin() + static_cast<std::ptrdiff_t>(count),
                         spots_.end(), [&](const Light* a, const Light* b) {
                             return glm::distance(a->transform().position(), cam_pos) <
                                    glm::distance(b->transform().position(), cam_pos);
                         });
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Light& l = *spots_[i];
        const glm::vec3 pos = l.transform().position();
        const glm::vec3 dir = l.transform().forward();
        pv.spot_pos_inv_range[i * 4 + 0] = pos.x;
        pv.spot_pos_inv_range[i * 4 + 1] = pos.y;
        pv.spot_pos_inv_range[i * 4 + 2] = pos.z;
        pv.spot_pos_inv_range[i * 4 + 3] = 1.0f / std::max(l.range, 0.01f);
        pv.spot_dir_cos[i * 4 + 0] = dir.x;
        pv.spot_dir_cos[i * 4 + 1] = dir.y;
        pv.spot_dir_cos[i * 4 + 2] = dir.z;
        pv.spot_dir_cos[i * 4 + 3] =
            l.type == Light::Type::point
                ? -2.0f
                : std::cos(glm::radians(std::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f));
        const glm::vec3 c = rgb(l.color, l.intensity);
        pv.spot_color[i * 4 + 0] = c.r;
        pv.spot_color[i * 4 + 1] = c.g;
        pv.spot_color[i * 4 + 2] = c.b;
        pv.spot_color[i * 4 + 3] = 1.0f;
    }
    pv.spot_count = static_cast<int>(count);
    camera_features_ = 0;
    if (shadows_on_) {
        camera_features_ |= lit_feature::shadows;
    }
    camera_features_ = lit_feature::with_spots(camera_features_, static_cast<unsigned>(count));
    if (environment_ && environment_->fog) {
        camera_features_ |= lit_feature::fog;
    }
}

}  // namespace engine
