// The renderer's programs, compiled per feature set on first use, and
// the passes drawn with a program of their own (sky, snow).
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The quality is compiled into the lit programs as a define, not passed as a uniform, so a change
// takes effect by throwing them away; lit_variant() builds them anew when next asked. Setting the
// value already in force returns early and keeps the compiled programs.
void GlRenderer::set_quality(Quality quality) {
    if (quality == quality_) {
        return;
    }
    quality_ = quality;
    drop_lit_programs();
}

// Works like the quality: switched off, it becomes the EVERY_LIGHT define in make_lit_variant(),
// so the lit programs have to be rebuilt.
void GlRenderer::set_light_skipping(bool on) {
    if (on == light_skipping_) {
        return;
    }
    light_skipping_ = on;
    drop_lit_programs();
}

// Frees the lit variants themselves, so a pointer got earlier from lit_variant() for a lit program
// dangles after this call.
void GlRenderer::drop_lit_programs() {
    if (!programs_) {
        return;  // before init(): nothing compiled yet
    }
    // Only the lit programs read the quality and the light skipping; the
    // depth ones stay.
    for (auto& v : programs_->lit) {
        v.reset();
    }
    // A set of features that failed before gets another try, since its source will now carry
    // different defines.
    programs_->lit_failed.fill(false);
}

// Returns the cached program for a set of features, compiling it on first use, or null when it
// cannot be made. A failure is remembered, so a broken set is compiled and logged once, not on
// each draw. The cache keeps ownership. programs_ must exist by now; it is not checked here.
GlRenderer::LitVariant* GlRenderer::lit_variant(unsigned features, bool depth_only) {
    Programs& p = *programs_;
    // Dividing by the height flag moves its bit down to bit 0, and the mask keeps it and the bit
    // above. Sets that differ only in other features thus share one depth program.
    const unsigned depth_index = (features / lit_feature::height) & 3u;
    std::unique_ptr<LitVariant>& slot = depth_only ? p.depth[depth_index] : p.lit[features];
    if (slot) {
        return slot.get();
    }
    // Both slot and failed are references into the tables, so the assignments at the end are what
    // fills the cache.
    bool& failed = depth_only ? p.depth_failed[depth_index] : p.lit_failed[features];
    if (failed) {
        return nullptr;
    }
    if (!depth_only && (features & lit_feature::unlit) == 0) {
        // A lit set of features is drawn with as many lights as reach each
        // view or region, which changes as the course unfolds: every
        // compiled count (lit_feature::spot_steps) up to the one that holds
        // the scene's lights is made with the first, in the frame the set
        // is first drawn (a level's first frame), not mid-drive. The driver
        // keeps what compiling a program took (about 2 MB each on
        // llvmpipe), so a late one is a rise in memory as well as a hitch;
        // made at the load, the driver's live memory holds still.
        const unsigned most = lit_feature::compiled_spots(static_cast<unsigned>(
            std::min<std::size_t>(spots_.size(), gl_shaders::k_max_spot_lights)));
        for (const unsigned k : lit_feature::spot_steps) {
            // Stopping here relies on spot_steps being in ascending order; a smaller count listed
            // after a larger one would be missed.
            if (k > most) {
                break;
            }
            const unsigned other = lit_feature::with_spots(features, k);
            // The requested set is left to the code after the loop, and counts already made or
            // known to fail are skipped. One that fails here stops neither the others nor the
            // requested one.
            if (other != features && !p.lit[other] && !p.lit_failed[other]) {
                p.lit[other] = make_lit_variant(other, false);
                p.lit_failed[other] = !p.lit[other];
            }
        }
    }
    slot = make_lit_variant(features, depth_only);
    failed = !slot;
    return slot.get();
}

// Puts the source together, compiles it and looks up the uniforms. It leaves the cache alone: the
// caller stores the result, and records a null one as a failure.
std::unique_ptr<GlRenderer::LitVariant> GlRenderer::make_lit_variant(unsigned features,
                                                                     bool depth_only) {
    constexpr std::size_t names = std::size(lit_feature::names);
    // A depth program keeps just the two height bits, matching the index it is cached under. For a
    // lit one the mask strips the light count, which is passed on separately as spots.
    const unsigned bits = depth_only
                              ? features & (lit_feature::height | lit_feature::height_is_depth)
                              : features & (lit_feature::flags - 1);
    const unsigned spots = depth_only ? 0 : lit_feature::spots_of(features);
    const std::string vertex =
        with_features(gl_shaders::lit_vertex, bits, lit_feature::names, names);
    std::string fragment = depth_only ? std::string(gl_shaders::depth_fragment)
                                      : with_features(gl_shaders::lit_fragment, bits,
                                                      lit_feature::names, names, spots);
    if (!depth_only && quality_ == Quality::fast) {
        // GLSL wants the #version line ahead of any define, so the text goes in after the first
        // newline.
        fragment.insert(fragment.find('\n') + 1, "#define FAST_LIGHT 1\n");
    }
    if (!depth_only && !light_skipping_) {
        fragment.insert(fragment.find('\n') + 1, "#define EVERY_LIGHT 1\n");
    }
    auto v = std::make_unique<LitVariant>();
    std::string error;
    if (!v->program.build(vertex.c_str(), fragment.c_str(), error)) {
        log_error(std::string("renderer: the ") + (depth_only ? "depth" : "lit") + " program (" +
                  feature_list(bits, lit_feature::names, names, spots) +
                  ") cannot be made: " + error);
        return nullptr;
    }
    ++programs_made_;
    GlProgram& g = v->program;
    // OpenGL gives location -1 for a uniform the program does not use, and setting -1 is silently
    // ignored, so one list can serve all variants, depth ones included.
    v->view_proj = g.uniform("u_view_proj");
    v->light_view_proj = g.uniform("u_light_view_proj");
    v->height_tex = g.uniform("u_height_tex");
    v->imprint_depth = g.uniform("u_imprint_depth");
    v->camera_pos = g.uniform("u_camera_pos");
    v->sun_dir = g.uniform("u_sun_dir");
    v->sun_color = g.uniform("u_sun_color");
    v->ambient = g.uniform("u_ambient");
    v->ground_ambient = g.uniform("u_ground_ambient");
    v->spot_pos_inv_range = g.uniform("u_spot_pos_inv_range");
    v->spot_dir_cos = g.uniform("u_spot_dir_cos");
    v->spot_color = g.uniform("u_spot_color");
    v->fog_color = g.uniform("u_fog_color");
    v->fog_density = g.uniform("u_fog_density");
    v->shadow_map = g.uniform("u_shadow_map");
    v->shadow_texel = g.uniform("u_shadow_texel");
    v->main_tex = g.uniform("u_main_tex");
    return v;
}

// Binds the program and, the first time in a pass, uploads the values that hold for the whole
// pass. Uniforms stay with their program object: drawing A, B, A uploads twice, and the second A
// is only bound. pass_ must therefore be filled before the first call, and pass_serial_ must
// change whenever its values do. depth_only has to match how the variant was made.
void GlRenderer::use_variant(LitVariant& v, bool depth_only) {
    glUseProgram(v.program.id());
    if (v.pass == pass_serial_) {
        return;
    }
    v.pass = pass_serial_;
    const PassValues& pv = pass_;
    glUniformMatrix4fv(v.view_proj, 1, GL_FALSE, glm::value_ptr(pv.view_proj));
    // Samplers are given texture unit numbers, not texture names: 0 for the main texture, 1 for
    // the heights, 2 for the shadow map. The textures must be bound to those same units.
    glUniform1i(v.height_tex, 1);
    glUniform1f(v.imprint_depth, k_imprint_depth);
    if (depth_only) {
        return;
    }
    glUniformMatrix4fv(v.light_view_proj, 1, GL_FALSE, glm::value_ptr(light_view_proj_));
    set_vec3(v.camera_pos, pv.camera_pos);
    glUniform1i(v.main_tex, 0);
    glUniform1i(v.shadow_map, 2);
    // The size of one texel in texture coordinates: a map 2048 wide would give 1/2048.
    glUniform1f(v.shadow_texel, 1.0f / static_cast<float>(k_shadow_size));
    set_vec3(v.sun_dir, pv.sun_dir);
    set_vec3(v.sun_color, pv.sun_color);
    set_vec3(v.ambient, pv.ambient);
    set_vec3(v.ground_ambient, pv.ground_ambient);
    set_vec3(v.fog_color, pv.fog_color);
    glUniform1f(v.fog_density, pv.fog_density);
    // With no lights nothing is uploaded, and the arrays keep what an earlier pass left in them.
    if (pv.spot_count > 0) {
        glUniform4fv(v.spot_pos_inv_range, pv.spot_count, pv.spot_pos_inv_range.data());
        glUniform4fv(v.spot_dir_cos, pv.spot_count, pv.spot_dir_cos.data());
        glUniform4fv(v.spot_color, pv.spot_count, pv.spot_color.data());
    }
}

// Picks the sky program by what the environment shows, compiling it on first use, and draws one
// triangle with it. Without an environment the default one is used. If a set cannot be compiled,
// its sky is left out while other sets still draw.
void GlRenderer::draw_sky(const glm::mat4& view_proj, const glm::vec3& camera_pos) {
    Programs& p = *programs_;
    const Environment& env = environment_ ? *environment_ : *default_environment_;
    unsigned features = 0;
    if (env.moon) {
        features |= sky_feature::moon;
        // Stars count only along with the moon, so stars alone give the same program as neither.
        // With fog on or off that makes six sets in use.
        if (env.stars) {
            features |= sky_feature::stars;
        }
    }
    if (env.fog) {
        features |= sky_feature::fog;
    }
    if (!p.sky[features]) {
        if (p.sky_failed[features]) {
            return;
        }
        auto sky = std::make_unique<Programs::Sky>();
        constexpr std::size_t names = std::size(sky_feature::names);
        const std::string fragment =
            with_features(gl_shaders::sky_fragment, features, sky_feature::names, names);
        std::string error;
        if (!sky->program.build(gl_shaders::sky_vertex, fragment.c_str(), error)) {
            log_error("renderer: the sky program (" +
                      feature_list(features, sky_feature::names, names) +
                      ") cannot be made: " + error);
            p.sky_failed[features] = true;
            return;
        }
        ++programs_made_;
        GlProgram& g = sky->program;
        sky->inverse_view_proj = g.uniform("u_inverse_view_proj");
        sky->camera_pos = g.uniform("u_camera_pos");
        sky->sky_top = g.uniform("u_sky_top");
        sky->sky_horizon = g.uniform("u_sky_horizon");
        sky->ground = g.uniform("u_ground");
        sky->sun_dir = g.uniform("u_sun_dir");
        sky->sun_color = g.uniform("u_sun_color");
        sky->fog_color = g.uniform("u_fog_color");
        // Stored only once it is complete, so a program found in the table always has its uniform
        // locations.
        p.sky[features] = std::move(sky);
    }
    const Programs::Sky& s = *p.sky[features];
    glUseProgram(s.program.id());
    // Takes points in clip space back to world space.
    const glm::mat4 inv = glm::inverse(view_proj);
    glUniformMatrix4fv(s.inverse_view_proj, 1, GL_FALSE, glm::value_ptr(inv));
    set_vec3(s.camera_pos, camera_pos);
    set_vec3(s.sky_top, rgb(env.sky_top));
    set_vec3(s.sky_horizon, rgb(env.sky_horizon));
    set_vec3(s.ground, rgb(env.ground_tint));
    glm::vec3 sun_dir;
    glm::vec3 sun_col;
    sun_light(sun_dir, sun_col);
    set_vec3(s.sun_dir, sun_dir);
    set_vec3(s.sun_color, sun_col);
    set_vec3(s.fog_color, rgb(env.fog_color));
    // The triangle lies on the far plane: the depth test keeps it to the
    // pixels the opaque meshes left empty.
    glDepthMask(GL_FALSE);
    // With culling off, the winding of the triangle does not matter.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
    // Culling and depth writes are turned on outright, not put back to a saved state, so callers
    // get both on. Depth writes left off would also keep a later glClear from clearing the depth
    // buffer.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws the flakes as points. No flake data is uploaded here: only the camera, the time and the
// box size change hands. The time is wrapped while still a double, so 3725 seconds reach the
// shader as 125.
void GlRenderer::draw_snow(const glm::mat4& view_proj, const glm::vec3& camera_pos,
                           double time_seconds) {
    Programs& p = *programs_;
    if (!p.snow) {
        if (p.snow_failed) {
            return;
        }
        auto snow = std::make_unique<Programs::Snow>();
        std::string error;
        if (!snow->program.build(gl_shaders::snow_vertex, gl_shaders::snow_fragment, error)) {
            log_error("renderer: the snow program cannot be made: " + error);
            p.snow_failed = true;
            return;
        }
        ++programs_made_;
        GlProgram& g = snow->program;
        snow->view_proj = g.uniform("u_view_proj");
        snow->camera_pos = g.uniform("u_camera_pos");
        snow->time = g.uniform("u_time");
        snow->box = g.uniform("u_box");
        snow->point_scale = g.uniform("u_point_scale");
        p.snow = std::move(snow);
    }
    const Programs::Snow& n = *p.snow;
    glUseProgram(n.program.id());
    glUniformMatrix4fv(n.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    set_vec3(n.camera_pos, camera_pos);
    // Wrapped so float precision holds over a long session.
    glUniform1f(n.time, static_cast<float>(std::fmod(time_seconds, 3600.0)));
    glUniform1f(n.box, k_snow_box);
    // Follows the height of the scene, so flakes keep their share of the picture at any
    // resolution: 1080 rows give 64.8.
    glUniform1f(n.point_scale, 0.06f * static_cast<float>(scene_h_));
    // Without this OpenGL ignores the size the vertex shader writes and uses the fixed
    // glPointSize.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(snow_vao_);
    const float rate = environment_ ? std::clamp(environment_->snowfall_rate, 0.0f, 2.0f) : 1.0f;
    // A rate of 1 draws half the flakes and the top rate of 2 draws all of them, so the clamp
    // above also keeps the count within k_snow_flakes.
    const GLsizei count = static_cast<GLsizei>(static_cast<float>(k_snow_flakes) * 0.5f * rate);
    // At a rate of 0 the draw is skipped, but the point size state below is still put back.
    if (count > 0) {
        glDrawArrays(GL_POINTS, 0, count);
        ++stats_.draw_calls;
    }
    glDisable(GL_PROGRAM_POINT_SIZE);
}

}  // namespace engine
