// The renderer's lights: the sun's shadow map (made only once a scene's
// sun casts shadows) and the per-camera light values every lit program takes.
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void GlRenderer::sun_light(glm::vec3& direction, glm::vec3& colour) const {
    // A scene without a sun is lit by a plain high afternoon one.
    direction = glm::vec3(0.3f, -0.8f, 0.5f);
    colour = glm::vec3(1.0f, 0.97f, 0.9f);
    if (sun_) {
        direction = sun_->transform().forward();
        colour = rgb(sun_->color, sun_->intensity);
    }
    direction = glm::normalize(direction);
}

void GlRenderer::set_camera_lights(const glm::vec3& cam_pos) {
    const Environment& env = environment_ ? *environment_ : *default_environment_;
    PassValues& pv = pass_;
    sun_light(pv.sun_dir, pv.sun_color);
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
        // The cone's soft edge runs from its half angle's cosine a quarter
        // of the way to 1; its reciprocal width rides in the colour's w. A
        // point light's edge lies beyond -1, so its cone is 1 everywhere.
        const float cos_half =
            l.type == Light::Type::point
                ? -3.0f
                : std::cos(glm::radians(std::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f));
        pv.spot_dir_cos[i * 4 + 3] = cos_half;
        const glm::vec3 c = rgb(l.color, l.intensity);
        pv.spot_color[i * 4 + 0] = c.r;
        pv.spot_color[i * 4 + 1] = c.g;
        pv.spot_color[i * 4 + 2] = c.b;
        pv.spot_color[i * 4 + 3] = l.type == Light::Type::point ? 1.0f : 4.0f / (1.0f - cos_half);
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

bool GlRenderer::spot_reach(const CameraView& view, int& x, int& y, int& width, int& height) const {
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    // False when the point is at or behind the camera's plane.
    auto take = [&](const glm::vec3& p) {
        const glm::vec4 clip = view.view_proj * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-3f) {
            return false;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
        return true;
    };
    const std::size_t count = static_cast<std::size_t>(pass_.spot_count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 pos(pass_.spot_pos_inv_range[i * 4], pass_.spot_pos_inv_range[i * 4 + 1],
                            pass_.spot_pos_inv_range[i * 4 + 2]);
        const float range = 1.0f / pass_.spot_pos_inv_range[i * 4 + 3];
        const glm::vec3 dir(pass_.spot_dir_cos[i * 4], pass_.spot_dir_cos[i * 4 + 1],
                            pass_.spot_dir_cos[i * 4 + 2]);
        const float cos_half = pass_.spot_dir_cos[i * 4 + 3];
        if (cos_half >= 0.5f && glm::length(dir) > 0.5f) {
            // A cone no wider than 120 degrees lies within the pyramid from
            // the light to a square that circumscribes its end at full range.
            const glm::vec3 d = glm::normalize(dir);
            const glm::vec3 side = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            const glm::vec3 u = glm::normalize(glm::cross(d, side));
            const glm::vec3 v = glm::cross(d, u);
            const float half = range * std::sqrt(1.0f - cos_half * cos_half) / cos_half;
            const glm::vec3 end = pos + d * range;
            if (!take(pos) || !take(end + (u + v) * half) || !take(end + (u - v) * half) ||
                !take(end - (u + v) * half) || !take(end - (u - v) * half)) {
                return false;
            }
        } else {
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 s((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                  (corner & 4) ? 1.0f : -1.0f);
                if (!take(pos + s * range)) {
                    return false;
                }
            }
        }
    }
    // To pixels, a pixel wider each way, within the view.
    const float fx0 = static_cast<float>(view.x) + (std::clamp(lo.x, -1.0f, 1.0f) * 0.5f + 0.5f) *
                                                       static_cast<float>(view.width);
    const float fx1 = static_cast<float>(view.x) + (std::clamp(hi.x, -1.0f, 1.0f) * 0.5f + 0.5f) *
                                                       static_cast<float>(view.width);
    const float fy0 = static_cast<float>(view.y) + (std::clamp(lo.y, -1.0f, 1.0f) * 0.5f + 0.5f) *
                                                       static_cast<float>(view.height);
    const float fy1 = static_cast<float>(view.y) + (std::clamp(hi.y, -1.0f, 1.0f) * 0.5f + 0.5f) *
                                                       static_cast<float>(view.height);
    x = std::max(view.x, static_cast<int>(std::floor(fx0)) - 1);
    y = std::max(view.y, static_cast<int>(std::floor(fy0)) - 1);
    width = std::max(0, std::min(view.x + view.width, static_cast<int>(std::ceil(fx1)) + 1) - x);
    height = std::max(0, std::min(view.y + view.height, static_cast<int>(std::ceil(fy1)) + 1) - y);
    return true;
}

void GlRenderer::draw_opaque(const CameraView& view, std::size_t pass) {
    const unsigned spots = lit_feature::spots_of(camera_features_);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Every pixel pays for every light the program has, lit or not. Where
    // the lights reach only part of the view, that part is drawn with them
    // and the rest without: the second draw keeps to the pixels the first
    // left alone, because the first already holds the same surfaces at the
    // same depth there (the vertex program is the same) and it passes only
    // nearer ones. The picture is the one a single draw makes.
    const long long area = static_cast<long long>(view.width) * view.height;
    if (spots == 0 || !spot_reach(view, x, y, w, h) ||
        static_cast<long long>(w) * h * 4 > area * 3) {
        draw_batches(pass, false, false);
        return;
    }
    if (w > 0 && h > 0) {
        glScissor(x, y, w, h);
        draw_batches(pass, false, false);
        glScissor(view.x, view.y, view.width, view.height);
    }
    const unsigned with_lights = camera_features_;
    camera_features_ = lit_feature::with_spots(camera_features_, 0);
    glDepthFunc(GL_LESS);
    draw_batches(pass, false, false);
    glDepthFunc(GL_LEQUAL);
    camera_features_ = with_lights;
}

}  // namespace engine
