// The renderer's lights: the sun's shadow map (made only once a scene's
// sun casts shadows) and the per-camera light values every lit program takes.
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <bit>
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
        gl_convention::orthographic(k_shadow_half_extent, 1.0f, k_shadow_near, k_shadow_depth);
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

GlRenderer::Reach GlRenderer::light_reach(const CameraView& view, std::size_t i, int& x0, int& y0,
                                          int& x1, int& y1) const {
    const PassValues& lights = view.lights;
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    int behind = 0;
    int points = 0;
    // Counts a point at or behind the camera's plane instead of placing it.
    auto take = [&](const glm::vec3& p) {
        ++points;
        const glm::vec4 clip = view.view_proj * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-3f) {
            ++behind;
            return;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    const glm::vec3 pos(lights.spot_pos_inv_range[i * 4], lights.spot_pos_inv_range[i * 4 + 1],
                        lights.spot_pos_inv_range[i * 4 + 2]);
    const float range = 1.0f / lights.spot_pos_inv_range[i * 4 + 3];
    const glm::vec3 dir(lights.spot_dir_cos[i * 4], lights.spot_dir_cos[i * 4 + 1],
                        lights.spot_dir_cos[i * 4 + 2]);
    const float cos_half = lights.spot_dir_cos[i * 4 + 3];
    if (cos_half >= 0.5f && glm::length(dir) > 0.5f) {
        // A cone no wider than 120 degrees lies within the pyramid from the
        // light to a square that circumscribes its end at full range.
        const glm::vec3 d = glm::normalize(dir);
        const glm::vec3 side = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(d, side));
        const glm::vec3 v = glm::cross(d, u);
        const float half = range * std::sqrt(1.0f - cos_half * cos_half) / cos_half;
        const glm::vec3 end = pos + d * range;
        take(pos);
        take(end + (u + v) * half);
        take(end + (u - v) * half);
        take(end - (u + v) * half);
        take(end - (u - v) * half);
    } else {
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 s((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                              (corner & 4) ? 1.0f : -1.0f);
            take(pos + s * range);
        }
    }
    // A convex volume wholly behind the camera's plane lights nothing it
    // sees; one that crosses the plane may reach anywhere on screen.
    if (behind == points) {
        return Reach::nowhere;
    }
    if (behind > 0) {
        return Reach::whole_view;
    }
    if (hi.x < -1.0f || hi.y < -1.0f || lo.x > 1.0f || lo.y > 1.0f) {
        return Reach::nowhere;
    }
    // To pixels, a pixel wider each way, within the view.
    auto to_pixels = [](float ndc, int origin, int size) {
        return static_cast<float>(origin) +
               (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
    };
    x0 = std::max(view.x, static_cast<int>(std::floor(to_pixels(lo.x, view.x, view.width))) - 1);
    y0 = std::max(view.y, static_cast<int>(std::floor(to_pixels(lo.y, view.y, view.height))) - 1);
    x1 = std::min(view.x + view.width,
                  static_cast<int>(std::ceil(to_pixels(hi.x, view.x, view.width))) + 1);
    y1 = std::min(view.y + view.height,
                  static_cast<int>(std::ceil(to_pixels(hi.y, view.y, view.height))) + 1);
    return x1 > x0 && y1 > y0 ? Reach::rectangle : Reach::nowhere;
}

void GlRenderer::plan_lights(CameraView& view) {
    set_camera_lights(view.position);
    view.lights = pass_;
    view.light_features = camera_features_;
    // Every pixel pays for every light its program has, lit by it or not
    // (a software rasteriser runs the unrolled loop for all of them). So
    // the view is cut into a grid of tiles, each tile takes the lights
    // whose screen bounds meet it, and runs of tiles with the same lights
    // merge into rectangles. Outside a light's bounds its term is exactly
    // zero, and the lights a region keeps stay in the camera's order, so
    // the sum, and the picture, are the ones a single draw with every
    // light makes.
    constexpr int cols = k_light_tile_columns;
    constexpr int rows = k_light_tile_rows;
    std::array<int, cols + 1> tx{};
    std::array<int, rows + 1> ty{};
    for (int c = 0; c <= cols; ++c) {
        tx[static_cast<std::size_t>(c)] = view.x + view.width * c / cols;
    }
    for (int r = 0; r <= rows; ++r) {
        ty[static_cast<std::size_t>(r)] = view.y + view.height * r / rows;
    }
    std::array<std::uint32_t, static_cast<std::size_t>(cols * rows)> masks{};
    const std::size_t count = static_cast<std::size_t>(view.lights.spot_count);
    for (std::size_t i = 0; i < count; ++i) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        const Reach reach = light_reach(view, i, x0, y0, x1, y1);
        if (reach == Reach::nowhere) {
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const auto ci = static_cast<std::size_t>(c);
                const auto ri = static_cast<std::size_t>(r);
                if (reach == Reach::whole_view ||
                    (x0 < tx[ci + 1] && x1 > tx[ci] && y0 < ty[ri + 1] && y1 > ty[ri])) {
                    masks[ri * cols + ci] |= 1u << i;
                }
            }
        }
    }
    // Runs along each row, then a run below one of the same columns and
    // lights extends it downwards (upwards in GL's rows).
    std::array<int, k_max_light_regions> first_col{};
    std::array<int, k_max_light_regions> last_col{};
    std::array<int, k_max_light_regions> last_row{};
    view.region_count = 0;
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        while (c < cols) {
            const std::uint32_t m = masks[static_cast<std::size_t>(r * cols + c)];
            int end = c;
            while (end + 1 < cols && masks[static_cast<std::size_t>(r * cols + end + 1)] == m) {
                ++end;
            }
            int found = -1;
            for (int k = 0; k < view.region_count; ++k) {
                const auto ki = static_cast<std::size_t>(k);
                if (last_row[ki] == r - 1 && first_col[ki] == c && last_col[ki] == end &&
                    view.regions[ki].lights == m) {
                    found = k;
                    break;
                }
            }
            if (found < 0) {
                found = view.region_count++;
                const auto fi = static_cast<std::size_t>(found);
                first_col[fi] = c;
                last_col[fi] = end;
                view.regions[fi] = LightRegion{};
                view.regions[fi].lights = m;
                view.regions[fi].x = tx[static_cast<std::size_t>(c)];
                view.regions[fi].y = ty[static_cast<std::size_t>(r)];
                view.regions[fi].width =
                    tx[static_cast<std::size_t>(end + 1)] - tx[static_cast<std::size_t>(c)];
            }
            const auto fi = static_cast<std::size_t>(found);
            last_row[fi] = r;
            view.regions[fi].height = ty[static_cast<std::size_t>(r + 1)] - view.regions[fi].y;
            c = end + 1;
        }
    }
}

namespace {
// What the driver's vertex work costs against its light work: a triangle
// sent again for one more region (vertex fetch, clipping and binning, on
// one thread in a software rasteriser) weighs as much as this many pixels
// not lit by one light (spread over its raster threads). Measured on
// llvmpipe at 1280 x 720: the test scenes and the night levels gain from
// their regions at 20-700 pixels a triangle; the snow levels, whose
// ground crosses every region and whose two headlights save about 10 a
// triangle, lose.
constexpr long long k_light_pixels_per_triangle = 50;

// Ground drawn in tiles counts as its whole grid, in every list whose
// volume its bounds meet: the weight above was measured with ground drawn
// whole. Counted by the tiles each region takes, the snow levels' regions
// pass it, yet measured slower (their 60 more draws and 19,000 more
// triangles cost the window's thread 3-4 ms a frame, more than the light
// work they save).
long long triangles_of(const DrawList& list) {
    long long n = 0;
    for (const DrawList::Item& item : list.items()) {
        const GlMesh& m = *item.mesh;
        n += (m.whole_index_count > 0 ? m.whole_index_count : m.index_count) / 3;
    }
    return n;
}
}  // namespace

bool GlRenderer::region_lists_pay(CameraView& view, std::size_t camera_pass, std::size_t first,
                                  bool keep) {
    std::size_t next = first;
    for (int k = 0; k < view.region_count; ++k) {
        LightRegion& region = view.regions[static_cast<std::size_t>(k)];
        // The part of the volume behind the region: clip space scaled so
        // the region's rectangle spans -1..1.
        const float sx = static_cast<float>(view.width) / static_cast<float>(region.width);
        const float sy = static_cast<float>(view.height) / static_cast<float>(region.height);
        const float cx =
            (static_cast<float>(region.x - view.x) + 0.5f * static_cast<float>(region.width)) /
                static_cast<float>(view.width) * 2.0f -
            1.0f;
        const float cy =
            (static_cast<float>(region.y - view.y) + 0.5f * static_cast<float>(region.height)) /
                static_cast<float>(view.height) * 2.0f -
            1.0f;
        glm::mat4 to_region(1.0f);
        to_region[0][0] = sx;
        to_region[1][1] = sy;
        to_region[3][0] = -sx * cx;
        to_region[3][1] = -sy * cy;
        if (pass_lists_.size() <= next) {
            pass_lists_.resize(next + 1);
        }
        build_pass(pass_lists_[next], to_region * view.view_proj, view.position, view.forward,
                   view.pixels_per_unit, view.perspective, false, true);
        region.pass = next++;
    }
    // Worth it only where the light work the regions save outweighs the
    // vertices they send again (large ground crosses every region).
    long long extra = -triangles_of(pass_lists_[camera_pass]);
    long long saved = 0;
    for (int k = 0; k < view.region_count; ++k) {
        const LightRegion& region = view.regions[static_cast<std::size_t>(k)];
        extra += triangles_of(pass_lists_[region.pass]);
        const int unlit = view.lights.spot_count - std::popcount(region.lights);
        saved += static_cast<long long>(region.width) * region.height * unlit;
    }
    if (keep || extra * k_light_pixels_per_triangle <= saved) {
        return true;
    }
    for (std::size_t i = first; i < next; ++i) {
        pass_lists_[i].clear();
    }
    return false;
}

std::size_t GlRenderer::build_region_lists(CameraView& view, std::size_t camera_pass,
                                           std::size_t next) {
    if (view.region_count <= 1) {
        return next;  // one region is the whole view: the camera's own list
    }
    std::uint32_t all = 0;
    int x0 = view.x + view.width;
    int y0 = view.y + view.height;
    int x1 = view.x;
    int y1 = view.y;
    for (int k = 0; k < view.region_count; ++k) {
        const LightRegion& r = view.regions[static_cast<std::size_t>(k)];
        all |= r.lights;
        if (r.lights != 0) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width);
            y1 = std::max(y1, r.y + r.height);
        }
    }
    if (light_regions_ != LightRegions::never &&
        region_lists_pay(view, camera_pass, next, light_regions_ == LightRegions::always)) {
        return next + static_cast<std::size_t>(view.region_count);
    }
    // Else, coarser: every light inside the rectangle that holds all their
    // reach, and none in the (at most four) rectangles around it, which
    // sends fewer vertices again.
    view.region_count = 0;
    auto add = [&](int x, int y, int w, int h, std::uint32_t lights) {
        if (w > 0 && h > 0) {
            view.regions[static_cast<std::size_t>(view.region_count++)] =
                LightRegion{x, y, w, h, lights, camera_pass};
        }
    };
    if (light_regions_ != LightRegions::never && x1 > x0 && y1 > y0) {
        add(x0, y0, x1 - x0, y1 - y0, all);
        add(view.x, view.y, view.width, y0 - view.y, 0);
        add(view.x, y1, view.width, view.y + view.height - y1, 0);
        add(view.x, y0, x0 - view.x, y1 - y0, 0);
        add(x1, y0, view.x + view.width - x1, y1 - y0, 0);
        if (view.region_count > 1 && region_lists_pay(view, camera_pass, next, false)) {
            return next + static_cast<std::size_t>(view.region_count);
        }
    }
    view.regions[0] = LightRegion{view.x, view.y, view.width, view.height, all, camera_pass};
    view.region_count = 1;
    return next;
}

void GlRenderer::use_region_lights(const CameraView& view, std::uint32_t mask) {
    const PassValues& all = view.lights;
    PassValues& pv = pass_;
    int n = 0;
    for (int i = 0; i < all.spot_count; ++i) {
        if ((mask & (1u << i)) == 0) {
            continue;
        }
        const auto from = static_cast<std::size_t>(i) * 4;
        const auto to = static_cast<std::size_t>(n) * 4;
        for (std::size_t j = 0; j < 4; ++j) {
            pv.spot_pos_inv_range[to + j] = all.spot_pos_inv_range[from + j];
            pv.spot_dir_cos[to + j] = all.spot_dir_cos[from + j];
            pv.spot_color[to + j] = all.spot_color[from + j];
        }
        ++n;
    }
    // Drawn with the compiled count that holds them; the slots beyond are
    // inert: no direction and a cone edge past 1, so the cheap reach test
    // (along > (edge - margin) * distance, along 0) fails at every pixel,
    // even at the slot's own position, and no colour, so its full term,
    // run when light skipping is off, adds exactly 0. Every number in it
    // stays finite (placed at the camera, its half vector with the view
    // direction is never 0), so the real lights' sums are unchanged.
    const int padded = static_cast<int>(lit_feature::compiled_spots(static_cast<unsigned>(n)));
    for (int i = n; i < padded; ++i) {
        const auto to = static_cast<std::size_t>(i) * 4;
        for (std::size_t j = 0; j < 3; ++j) {
            pv.spot_pos_inv_range[to + j] = view.position[static_cast<glm::length_t>(j)];
            pv.spot_dir_cos[to + j] = 0.0f;
            pv.spot_color[to + j] = 0.0f;
        }
        pv.spot_pos_inv_range[to + 3] = 1.0f;
        pv.spot_dir_cos[to + 3] = 2.0f;
        pv.spot_color[to + 3] = 1.0f;
    }
    pv.spot_count = padded;
    camera_features_ = lit_feature::with_spots(view.light_features, static_cast<unsigned>(padded));
    ++pass_serial_;
}

void GlRenderer::draw_opaque(const CameraView& view, std::size_t pass) {
    if (view.region_count <= 1) {
        // One set of lights over the whole view, perhaps fewer than the
        // camera has (a light whose reach is behind it or off screen).
        use_region_lights(view, view.region_count == 1 ? view.regions[0].lights : ~0u);
        draw_batches(pass, false, false);
    } else {
        for (int k = 0; k < view.region_count; ++k) {
            const LightRegion& region = view.regions[static_cast<std::size_t>(k)];
            glScissor(region.x, region.y, region.width, region.height);
            use_region_lights(view, region.lights);
            draw_batches(region.pass, false, false);
        }
        glScissor(view.x, view.y, view.width, view.height);
    }
    // What follows (the transparent meshes) takes every light again.
    use_region_lights(view, ~0u);
}

}  // namespace engine
