#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl_convention.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_renderer_parts.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_texture.h"
#include "engine/render/view_frustum.h"
#include "engine/time/time.h"

namespace engine {

using namespace gl_detail;

// Each GlTexture made by ensure_render_target is given this flag and may outlive the renderer.
GlRenderer::GlRenderer() : context_alive_(std::make_shared<bool>(true)) {}

GlRenderer::~GlRenderer() {
    if (compute_device() == this) {
        set_compute_device(nullptr);
    }
    if (ready_) {
        for (auto& m : primitives_) {
            m->release();
        }
        for (auto& h : height_meshes_) {
            h->release();
        }
        glDeleteBuffers(1, &instance_vbo_);
        glDeleteBuffers(1, &tile_ibo_);
        glDeleteVertexArrays(1, &sky_vao_);
        glDeleteVertexArrays(1, &snow_vao_);
        glDeleteBuffers(1, &snow_vbo_);
        glDeleteTextures(1, &white_texture_);
        glDeleteTextures(1, &shadow_texture_);
        glDeleteFramebuffers(1, &shadow_fbo_);
    }
    programs_.reset();
    // Textures still held by content free their GPU side without GL from now on.
    *context_alive_ = false;
}

bool GlRenderer::init(std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "the renderer needs OpenGL 3.3 or later, this context has " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    gpu_compute_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_compute_shader");
    default_environment_ = std::make_unique<Environment>();
    // Programs are made when a frame first needs them: a frame of panels
    // only compiles none.
    programs_ = std::make_unique<Programs>();

    glGenBuffers(1, &instance_vbo_);
    glGenBuffers(1, &tile_ibo_);
    // Ids: shape + 1 at the finest level, 8 more a level coarser; grids from 32.
    for (MeshShape shape : {MeshShape::box, MeshShape::cylinder, MeshShape::sphere,
                            MeshShape::plane, MeshShape::capsule}) {
        const std::size_t s = static_cast<std::size_t>(shape);
        for (int level = 0; level < k_detail_levels; ++level) {
            // A plane has two: its grid, and one cell for a plane nothing
            // presses (a grid's 1,152 triangles drawing the same square).
            const bool another_level =
                has_detail_levels(shape) || (shape == MeshShape::plane && level == 1);
            if (level > 0 && !another_level) {
                primitive_levels_[s][static_cast<std::size_t>(level)] =
                    primitive_levels_[s][static_cast<std::size_t>(shape == MeshShape::plane)];
                continue;
            }
            auto m = std::make_unique<GlMesh>();
            m->upload(build_primitive(shape, level), instance_vbo_);
            m->id = static_cast<std::uint32_t>(s) + 1 + 8 * static_cast<std::uint32_t>(level);
            m->steepest = shape == MeshShape::plane ? 0.0f : -1.0f;
            primitive_levels_[s][static_cast<std::size_t>(level)] = m.get();
            primitives_.push_back(std::move(m));
        }
    }

    glGenVertexArrays(1, &sky_vao_);

    // Flake seeds from a fixed sequence, so every run snows alike.
    std::vector<float> seeds(static_cast<std::size_t>(k_snow_flakes) * 4);
    std::uint32_t state = 0x9e3779b9u;
    for (float& f : seeds) {
        state = state * 1664525u + 1013904223u;
        f = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    glGenVertexArrays(1, &snow_vao_);
    glGenBuffers(1, &snow_vbo_);
    glBindVertexArray(snow_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, snow_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(seeds.size() * sizeof(float)),
                 seeds.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    cameras_.reserve(16);
    spots_.reserve(64);
    candidates_.reserve(k_initial_items);
    // The shadow map, one camera and its light regions; more as scenes
    // bring cameras. A region holds a part of its camera's list.
    pass_lists_.resize(2 + k_max_light_regions);
    for (std::size_t i = 0; i < pass_lists_.size(); ++i) {
        pass_lists_[i].reserve(i < 2 ? k_initial_items : k_initial_items / 4, 256);
    }
    pass_first_instance_.reserve(18 + k_max_light_regions);
    camera_views_.reserve(16);
    instance_data_.reserve(k_initial_items * k_floats_per_instance);
    tile_indices_.reserve(3 * 32768);
    tile_fine_.reserve(1024);
    tile_picks_.reserve(256);
    ready_ = true;
    set_compute_device(this);
    return true;
}

void GlRenderer::set_window_size(int width, int height) {
    window_w_ = std::max(width, 1);
    window_h_ = std::max(height, 1);
}

void GlRenderer::set_render_scale(float scale) {
    render_scale_ = std::isfinite(scale) ? std::clamp(scale, k_min_render_scale, 1.0f) : 1.0f;
}

void GlRenderer::render() {
    const Services& s = services();
    if (s.world) {
        render_world(*s.world, s.time ? s.time->unscaled_time : 0.0);
    }
}

const GlMesh* GlRenderer::mesh_for(const MeshRenderer& r) {
    if (r.shape != MeshShape::heightfield) {
        return primitive_levels_[static_cast<std::size_t>(r.shape)][0];
    }
    const Heightfield* raw = r.heightfield.get();
    if (!raw || !raw->valid()) {
        return nullptr;
    }
    for (auto& h : height_meshes_) {
        if (h->raw == raw && !h->source.expired()) {
            return &h->mesh;
        }
    }
    // A grid seen for the first time (or a new one at a freed grid's
    // address): build it once; stale entries are reused.
    HeightMesh* slot = nullptr;
    for (auto& h : height_meshes_) {
        if (h->source.expired()) {
            h->release();
            slot = h.get();
            break;
        }
    }
    if (!slot) {
        height_meshes_.push_back(std::make_unique<HeightMesh>());
        slot = height_meshes_.back().get();
    }
    slot->source = r.heightfield;
    slot->raw = raw;
    slot->mesh.upload(build_heightfield(*raw), instance_vbo_);
    slot->mesh.steepest = steepest_slope(*raw);
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < height_meshes_.size(); ++i) {
        if (height_meshes_[i].get() == slot) {
            index = static_cast<std::uint32_t>(i);
        }
    }
    // Full grids take even ids from 32, their coarse cuts the odd one after.
    slot->mesh.id = 32 + 2 * index;
    if (is_level(*raw) && raw->columns > 2 * k_ground_stride && raw->rows > 2 * k_ground_stride) {
        slot->coarse.upload(build_heightfield(*raw, k_ground_stride), instance_vbo_);
        slot->coarse.steepest = 0.0f;
        slot->coarse.id = slot->mesh.id + 1;
        slot->mesh.coarser = &slot->coarse;
        slot->tiles = GroundTiles(*raw, k_ground_tile_cells, k_ground_stride);
        if (!slot->tiles.empty()) {
            slot->tile_vao = slot->mesh.vertex_array_with(tile_ibo_, instance_vbo_);
            slot->mesh.tiles = &slot->tiles;
            slot->mesh.tile_vao = slot->tile_vao;
        }
    }
    return &slot->mesh;
}

namespace {
// True when a surface over the ground plane is everywhere less steep than
// the sun is high (with a margin): a ray from any point on or above it
// towards the sun then climbs faster than the surface and never meets it.
// Only for surfaces kept level (turned about the vertical at most). Pressed
// ground changes its shape on the GPU: it is pressed only downwards, so it
// too shadows nothing at or above its level, but the walls of its tracks
// shade the tracks' floors. Where `ruts_unshaded` that shade is given up
// (the fast quality) or cannot show, and the ground is left out like any
// other.
bool below_the_sun(const MeshRenderer& r, const GlMesh& mesh, float sun_rise, bool ruts_unshaded) {
    if (mesh.steepest < 0.0f || (r.material.imprintable && !ruts_unshaded)) {
        return false;
    }
    const glm::mat4 m = r.transform().local_to_world();
    const glm::vec3 up(m[1]);
    const float sy = glm::length(up);
    if (sy <= 0.0f || up.y < 0.99996f * sy) {
        return false;
    }
    const float run = std::min(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
    if (run <= 0.0f) {
        return false;
    }
    return mesh.steepest * sy / run < 0.9f * sun_rise;
}

// The steepest slope in the world of a surface over the ground plane kept
// level (turned about the vertical at most), or -1 for anything else.
float level_slope(const GlMesh& mesh, const glm::mat4& m) {
    if (mesh.steepest < 0.0f) {
        return -1.0f;
    }
    const glm::vec3 up(m[1]);
    const float sy = glm::length(up);
    if (sy <= 0.0f || up.y < 0.99996f * sy) {
        return -1.0f;
    }
    const float run = std::min(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
    return run <= 0.0f ? -1.0f : mesh.steepest * sy / run;
}

// True when every triangle of a level surface turns its back to an
// orthographic view looking along `forward`: the view looks up at it more
// steeply than any of its slopes. Pressed ground takes its shape on the
// GPU, so for it only a view looking straight up is sure.
bool turned_away(float slope, bool pressed, const glm::vec3& forward) {
    if (slope < 0.0f || forward.y <= 0.0f) {
        return false;
    }
    const float across = std::hypot(forward.x, forward.z);
    constexpr float k_straight_up = 1e-4f;
    return pressed ? across < k_straight_up * forward.y : slope * across < 0.99f * forward.y;
}

// How far a mesh reaches from its centre along `dir` (a unit vector in the
// world): the half of its local box's extent the model turns onto `dir`.
// A pole or trunk seen from the side reaches only its radius towards the
// camera, where its bounding sphere would reach half its length.
float reach_along(const glm::mat4& model, const glm::vec3& half_extent, const glm::vec3& dir) {
    return half_extent.x * std::abs(glm::dot(glm::vec3(model[0]), dir)) +
           half_extent.y * std::abs(glm::dot(glm::vec3(model[1]), dir)) +
           half_extent.z * std::abs(glm::dot(glm::vec3(model[2]), dir));
}
}  // namespace

void GlRenderer::gather(const World& world) {
    cameras_.clear();
    spots_.clear();
    candidates_.clear();
    sun_ = nullptr;
    environment_ = nullptr;
    const RenderRegistry* registry = RenderRegistry::find(&world);
    if (!registry) {
        return;
    }
    for (const Camera* cam : registry->cameras()) {
        cameras_.push_back(cam);
    }
    for (const Light* light : registry->lights()) {
        if (light->type != Light::Type::directional) {
            spots_.push_back(light);
        } else if (!sun_) {
            sun_ = light;
        }
    }
    if (!registry->environments().empty()) {
        environment_ = registry->environments().front();
    }
    // Ground that the sun is higher than (flat ground, gentle hills) can
    // shadow nothing standing on it: it stays out of the shadow map, which
    // it would otherwise fill edge to edge.
    float sun_rise = -1.0f;  // the sun's elevation as rise over run
    if (sun_ && sun_->shadows) {
        const glm::vec3 to_sun = -glm::normalize(sun_->transform().forward());
        const float run = std::hypot(to_sun.x, to_sun.z);
        sun_rise = to_sun.y <= 0.0f ? -1.0f : run < 1e-4f ? 1e4f : to_sun.y / run;
    }
    // A point in a track is at most k_imprint_depth under the rim that
    // could shade it, which lies that far over it along the sun's ray
    // divided by the sine of the sun's elevation. The shadow test ignores
    // occluders less than its smallest bias nearer the sun than the point,
    // so under a sun high enough the tracks' shade never shows.
    const float sun_sine =
        sun_rise > 0.0f ? sun_rise / std::sqrt(1.0f + sun_rise * sun_rise) : 0.0f;
    const float smallest_bias_m = gl_shaders::k_shadow_min_bias * (k_shadow_depth - k_shadow_near);
    const bool ruts_unshaded = quality_ == Quality::fast ||
                               (sun_sine > 0.0f && k_imprint_depth < smallest_bias_m * sun_sine);
    for (const MeshRenderer* mr : registry->meshes()) {
        const GlMesh* mesh = mesh_for(*mr);
        if (!mesh || mesh->index_count == 0) {
            continue;
        }
        const Material& m = mr->material;
        Candidate c;
        c.renderer = mr;
        c.meshes.fill(mesh);
        c.model = mr->transform().local_to_world();
        const float scale =
            std::max({glm::length(glm::vec3(c.model[0])), glm::length(glm::vec3(c.model[1])),
                      glm::length(glm::vec3(c.model[2]))});
        if (has_detail_levels(mr->shape)) {
            c.meshes = primitive_levels_[static_cast<std::size_t>(mr->shape)];
            const float across =
                std::max(glm::length(glm::vec3(c.model[0])), glm::length(glm::vec3(c.model[2])));
            c.round_radius = 0.5f * (mr->shape == MeshShape::sphere ? scale : across);
        } else if (mr->shape == MeshShape::plane && !m.imprintable) {
            c.meshes.fill(primitive_levels_[static_cast<std::size_t>(MeshShape::plane)][1]);
        } else if (mesh->coarser) {
            c.meshes.fill(mesh->coarser);
            c.meshes[0] = mesh;
            c.ground_cell =
                mr->heightfield->cell_size * static_cast<float>(k_ground_stride) * scale;
            c.tiles = mesh->tiles;
            c.tile_vao = mesh->tile_vao;
        }
        c.scale = scale;
        auto main = m.textures.find(std::string_view("_MainTex"));
        c.main_id = main == m.textures.end() ? 0 : texture_id(main->second.get());
        float pressed = 0.0f;  // how far a height texture may move the surface
        if (m.imprintable) {
            auto h = m.textures.find(std::string_view("_HeightTex"));
            c.height_id = h == m.textures.end() ? 0 : texture_id(h->second.get());
            pressed = k_imprint_depth;
            // Without a height texture the ground is drawn unpressed.
            if (c.height_id != 0) {
                const GlTexture* g = gl_of(*h->second);
                if (g && g->depth) {
                    c.presses = &g->presses;
                } else {
                    c.pressed_anywhere = true;
                }
            }
        }
        c.centre = glm::vec3(c.model * glm::vec4(mesh->local_centre, 1.0f));
        c.radius = (mesh->local_radius + pressed) * scale;
        c.half_extent = 0.5f * (mesh->local_max - mesh->local_min);
        c.half_extent.y += pressed;  // a press moves level ground along its up axis
        c.transparent = m.color.a * mr->fade < 0.999f;
        c.casts = mr->cast_shadows &&
                  !(sun_rise > 0.0f && below_the_sun(*mr, *mesh, sun_rise, ruts_unshaded));
        c.level_slope = level_slope(*mesh, c.model);
        c.pressed = m.imprintable;
        c.unlit = m.shader.rfind("Unlit/", 0) == 0;
        candidates_.push_back(c);
    }
}

void GlRenderer::build_pass(DrawList& list, const glm::mat4& view_proj, const glm::vec3& eye,
                            const glm::vec3& forward, float pixels_per_unit, bool perspective,
                            bool casters_only, bool culls_back_faces) {
    list.clear();
    const ViewFrustum volume(view_proj);
    // A view from below (an imprint camera under the ground) would send
    // every level surface over it through the driver's vertex work only to
    // have back-face culling drop all of it.
    const bool drop_turned_away = culls_back_faces && !perspective;
    // A camera's depth target is read as a height (an imprint): there a
    // coarse cut's corners show as depth, not as outline, and a wheel cut
    // in four would press deeper and shallower as it turns. Its round
    // parts stop at the cut of eight segments.
    const bool reads_as_depth = casters_only && culls_back_faces;
    // A part whose bounding sphere is under this many pixels (or shadow-map
    // texels) across covers at most a pixel's sample or two: it is left out
    // of the view and the shadow map, never out of a depth target read as
    // a height, where the tracks' depth must not change.
    constexpr float k_drop_below_pixels = 1.0f;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if ((casters_only && !c.casts) || !volume.intersects_sphere(c.centre, c.radius)) {
            continue;
        }
        if (drop_turned_away && turned_away(c.level_slope, c.pressed, forward)) {
            continue;
        }
        // Its nearest point's depth: never smaller than it looks.
        float depth = 1.0f;
        if (perspective) {
            depth = glm::dot(c.centre - eye, forward) -
                    std::min(c.radius, reach_along(c.model, c.half_extent, forward));
        }
        if (!reads_as_depth && depth > 0.0f &&
            2.0f * c.radius * pixels_per_unit < k_drop_below_pixels * depth) {
            continue;
        }
        int level = 0;
        if (c.round_radius > 0.0f) {
            float pixels = c.round_radius * pixels_per_unit / std::max(depth, 1e-3f);
            if (casters_only && !culls_back_faces) {
                // The shadow map is read through 2 x 2 filtered taps, a
                // 3 x 3 texel footprint: an outline within 1.5 texels stays
                // inside the softened edge, so it takes the cut that a
                // 1-pixel outline would give a shape 1.5 times smaller.
                constexpr float k_shadow_outline_texels = 1.5f;
                pixels /= k_shadow_outline_texels;
            }
            level = detail_for_radius(pixels);
            if (reads_as_depth) {
                level = std::min(level, k_detail_levels - 2);
            }
        } else if (c.ground_cell > 0.0f && perspective) {
            // Level ground seen from afar: below this many pixels a coarse
            // cell shows its tracks no differently than the full grid's four.
            constexpr float k_coarse_cell_below_pixels = 16.0f;
            const float sphere_depth = glm::dot(c.centre - eye, forward) - c.radius;
            if (sphere_depth > 0.0f &&
                c.ground_cell * pixels_per_unit < k_coarse_cell_below_pixels * sphere_depth) {
                level = 1;
            }
        }
        const GlMesh* mesh = c.meshes[static_cast<std::size_t>(level)];
        if (c.tiles && ground_tiles_ && !reads_as_depth) {
            const GLsizei whole = mesh->index_count;
            // Kept even when no tile is in view (nothing is drawn for it
            // then): the light regions weigh the grid as if drawn whole.
            GlMesh* pick = pick_tiles(c, volume, eye, forward, pixels_per_unit, perspective);
            pick->whole_index_count = whole;
            mesh = pick;
        }
        list.add(
            DrawList::make_key(c.transparent, c.casts, c.unlit, mesh->id, c.main_id, c.height_id),
            c.renderer, mesh, static_cast<std::uint32_t>(i));
    }
    list.build();
}

GlMesh* GlRenderer::pick_tiles(const Candidate& c, const ViewFrustum& volume, const glm::vec3& eye,
                               const glm::vec3& forward, float pixels_per_unit, bool perspective) {
    const GroundTiles& ground = *c.tiles;
    const std::vector<GroundTiles::Tile>& tiles = ground.tiles();
    constexpr std::uint8_t k_unseen = 0;
    constexpr std::uint8_t k_flat = 1;  // nothing can have pressed it
    constexpr std::uint8_t k_coarse = 2;
    constexpr std::uint8_t k_fine = 3;
    tile_fine_.assign(tiles.size(), k_unseen);
    const float pressed_depth = c.pressed ? k_imprint_depth : 0.0f;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const GroundTiles::Tile& t = tiles[k];
        const glm::vec3 centre(c.model * glm::vec4(t.local_centre, 1.0f));
        const float radius = (t.local_radius + pressed_depth) * c.scale;
        if (!volume.intersects_sphere(centre, radius)) {
            continue;
        }
        // The height texture is read at (u, 1 - v): the imprint is the
        // surface's mirror image along v.
        const bool pressed =
            c.pressed_anywhere || (c.presses && c.presses->any({t.uv_min.x, 1.0f - t.uv_max.y},
                                                               {t.uv_max.x, 1.0f - t.uv_min.y}));
        bool fine = pressed;
        if (fine && perspective) {
            // As for the whole grid: below this many pixels a coarse cell
            // shows its tracks no differently than the full grid's four.
            constexpr float k_coarse_cell_below_pixels = 16.0f;
            const float depth = glm::dot(centre - eye, forward) - radius;
            fine = !(depth > 0.0f &&
                     c.ground_cell * pixels_per_unit < k_coarse_cell_below_pixels * depth);
        }
        tile_fine_[k] = !pressed ? k_flat : fine ? k_fine : k_coarse;
    }
    const std::size_t first = tile_indices_.size();
    const int columns = ground.columns();
    const int rows = ground.rows();
    const auto kind_at = [&](int tx, int tz) {
        return tx >= 0 && tz >= 0 && tx < columns && tz < rows
                   ? tile_fine_[static_cast<std::size_t>(tz * columns + tx)]
                   : k_unseen;
    };
    const auto fine_at = [&](int tx, int tz) { return kind_at(tx, tz) == k_fine; };
    // A flat tile's side keeps what its neighbour keeps there.
    const auto side_to = [&](int tx, int tz) {
        const std::uint8_t kind = kind_at(tx, tz);
        return kind == k_fine     ? GroundTiles::Side::every
               : kind == k_coarse ? GroundTiles::Side::coarse
                                  : GroundTiles::Side::corners;
    };
    for (int tz = 0; tz < rows; ++tz) {
        for (int tx = 0; tx < columns; ++tx) {
            const std::size_t k = static_cast<std::size_t>(tz * columns + tx);
            if (tile_fine_[k] == k_fine) {
                ground.append_fine(tiles[k], tile_indices_);
            } else if (tile_fine_[k] == k_coarse) {
                const unsigned sides = (fine_at(tx, tz - 1) ? GroundTiles::k_south : 0u) |
                                       (fine_at(tx + 1, tz) ? GroundTiles::k_east : 0u) |
                                       (fine_at(tx, tz + 1) ? GroundTiles::k_north : 0u) |
                                       (fine_at(tx - 1, tz) ? GroundTiles::k_west : 0u);
                ground.append_coarse(tiles[k], sides, tile_indices_);
            } else if (tile_fine_[k] == k_flat) {
                ground.append_flat(tiles[k],
                                   {side_to(tx, tz - 1), side_to(tx + 1, tz), side_to(tx, tz + 1),
                                    side_to(tx - 1, tz)},
                                   tile_indices_);
            }
        }
    }
    if (tile_picks_used_ == tile_picks_.size()) {
        tile_picks_.push_back(std::make_unique<GlMesh>());
    }
    GlMesh& pick = *tile_picks_[tile_picks_used_];
    // Ids above every shape's and grid's, one per pick: picks never batch.
    constexpr std::uint32_t k_first_pick_id = 0x80000u;
    pick.id = k_first_pick_id + static_cast<std::uint32_t>(tile_picks_used_);
    ++tile_picks_used_;
    pick.vao = c.tile_vao;
    pick.first_index = static_cast<GLsizei>(first);
    pick.index_count = static_cast<GLsizei>(tile_indices_.size() - first);
    return &pick;
}

void GlRenderer::mark_presses(const CameraView& view, const DrawList& list) {
    RenderTexture* rt = view.target;
    if (list.items().empty() || !rt || !ensure_render_target(*rt)) {
        return;
    }
    GlTexture* g = gl_of(*rt);
    if (!g->depth) {
        return;
    }
    const glm::vec2 size(static_cast<float>(g->w), static_cast<float>(g->h));
    for (const DrawList::Item& item : list.items()) {
        const Candidate& c = candidates_[item.source];
        glm::vec3 lo = item.mesh->local_min;
        const glm::vec3 hi = item.mesh->local_max;
        if (c.pressed) {
            lo.y -= k_imprint_depth;  // its height texture may lower it
        }
        // The box's corners in the target's clip space: where they fall
        // within the view's depth is where the item can write depth.
        const glm::mat4 to_clip = view.view_proj * c.model;
        glm::vec3 ndc_lo(1e30f);
        glm::vec3 ndc_hi(-1e30f);
        bool behind = false;
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y,
                                   (k & 4) ? hi.z : lo.z);
            const glm::vec4 clip = to_clip * glm::vec4(corner, 1.0f);
            if (clip.w <= 0.0f) {
                behind = true;  // a perspective view with a corner behind its eye
                break;
            }
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            ndc_lo = glm::min(ndc_lo, ndc);
            ndc_hi = glm::max(ndc_hi, ndc);
        }
        if (behind) {
            g->presses.mark_everywhere();
            return;
        }
        if (ndc_hi.z < -1.0f || ndc_lo.z > 1.0f) {
            continue;  // wholly nearer or farther than what the target keeps
        }
        const glm::vec2 scale(static_cast<float>(view.width), static_cast<float>(view.height));
        const glm::vec2 origin(static_cast<float>(view.x), static_cast<float>(view.y));
        const glm::vec2 px_lo = origin + (glm::vec2(ndc_lo) * 0.5f + 0.5f) * scale;
        const glm::vec2 px_hi = origin + (glm::vec2(ndc_hi) * 0.5f + 0.5f) * scale;
        g->presses.mark(px_lo / size, px_hi / size);
    }
}

void GlRenderer::upload_instances() {
    std::size_t total = 0;
    pass_first_instance_.clear();
    for (const DrawList& list : pass_lists_) {
        pass_first_instance_.push_back(static_cast<int>(total));
        total += list.items().size();
    }
    instance_data_.resize(total * k_floats_per_instance);
    float* out = instance_data_.data();
    for (const DrawList& list : pass_lists_) {
        for (const DrawList::Item& item : list.items()) {
            const Candidate& c = candidates_[item.source];
            const float* mp = glm::value_ptr(c.model);
            std::copy(mp, mp + 16, out);
            const Material& mat = item.renderer->material;
            out[16] = mat.color.r;
            out[17] = mat.color.g;
            out[18] = mat.color.b;
            out[19] = mat.color.a * std::clamp(item.renderer->fade, 0.0f, 1.0f);
            out[20] = mat.emission.r * mat.emission.a;
            out[21] = mat.emission.g * mat.emission.a;
            out[22] = mat.emission.b * mat.emission.a;
            out[23] = std::clamp(mat.smoothness, 0.0f, 1.0f);
            out += k_floats_per_instance;
        }
    }
    const std::size_t bytes = instance_data_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    if (bytes > instance_capacity_) {
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instance_data_.data());
    }
    // Through a binding no vertex array holds, so none is changed.
    const std::size_t tile_bytes = tile_indices_.size() * sizeof(std::uint32_t);
    if (tile_bytes > 0) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, tile_ibo_);
        if (tile_bytes > tile_ibo_capacity_) {
            tile_ibo_capacity_ = std::max(tile_bytes, tile_ibo_capacity_ * 2);
            glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(tile_ibo_capacity_), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(tile_bytes),
                        tile_indices_.data());
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
}

// Points the mesh's instance attributes at the batch's first record. A first-instance argument for
// the draw call needs OpenGL 4.2, while init accepts 3.3, so the offset goes into the attribute
// pointers instead.
void GlRenderer::bind_instances(const GlMesh& mesh, int first_instance) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    const std::size_t base = static_cast<std::size_t>(first_instance) * k_instance_stride;
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, k_instance_stride,
                              reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, k_instance_stride,
                          reinterpret_cast<void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, k_instance_stride,
                          reinterpret_cast<void*>(base + 20 * sizeof(float)));
}

void GlRenderer::render_world(const World& world, double time_seconds) {
    stats_ = Stats{};
    if (!ready_) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    gather(world);
    if (cameras_.empty()) {
        // Nothing looks at the scene (a menu of panels only): a plain
        // backdrop, and no 3D work at all: no lists, no shadow map, no programs.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, window_w_, window_h_);
        glDepthMask(GL_TRUE);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return;
    }

    // Cameras that draw into textures go first, so what samples their
    // texture this frame sees this frame's picture; then by depth.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const Camera* a = cameras_[j - 1];
            const Camera* b = cameras_[j];
            const bool at = a->target != nullptr;
            const bool bt = b->target != nullptr;
            if ((bt && !at) || (at == bt && b->depth < a->depth)) {
                std::swap(cameras_[j - 1], cameras_[j]);
            } else {
                break;
            }
        }
    }

    // Every pass's list before any drawing, so one upload holds them all.
    tile_indices_.clear();
    tile_picks_used_ = 0;
    if (pass_lists_.size() < cameras_.size() + 1) {
        pass_lists_.resize(cameras_.size() + 1);
    }
    shadows_on_ = shadows_allowed_ && sun_ && sun_->shadows && ensure_shadow_map();
    const Camera* main_camera = nullptr;
    for (const Camera* c : cameras_) {
        if (!c->target) {
            main_camera = c;
        }
    }
    if (shadows_on_) {
        const glm::vec3 focus = main_camera ? main_camera->transform().position() +
                                                  main_camera->transform().forward() * 15.0f
                                            : glm::vec3(0.0f);
        set_shadow_view(focus);
    }
    pass_lists_[0].clear();
    choose_scene_target();
    camera_views_.clear();
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        camera_views_.push_back(view_of(*cameras_[i]));
        CameraView& v = camera_views_.back();
        if (!v.depth_target) {
            plan_lights(v);
        }
        build_pass(pass_lists_[i + 1], v.view_proj, v.position, v.forward, v.pixels_per_unit,
                   v.perspective, v.depth_target, true);
        // The cameras that draw into textures come first: what they press
        // is known before any pass picks the ground tiles that show it.
        if (v.depth_target) {
            mark_presses(v, pass_lists_[i + 1]);
        }
    }
    if (shadows_on_) {
        build_pass(pass_lists_[0], light_view_proj_, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f),
                   static_cast<float>(k_shadow_size) / (2.0f * k_shadow_half_extent), false, true,
                   false);
    }
    // The light regions' lists follow the cameras'.
    std::size_t next_pass = cameras_.size() + 1;
    for (std::size_t i = 0; i < camera_views_.size(); ++i) {
        if (!camera_views_[i].depth_target) {
            next_pass = build_region_lists(camera_views_[i], i + 1, next_pass);
        }
    }
    for (std::size_t i = next_pass; i < pass_lists_.size(); ++i) {
        pass_lists_[i].clear();
    }
    upload_instances();
    for (const DrawList& list : pass_lists_) {
        stats_.batches += static_cast<int>(list.batches().size());
        stats_.instances += static_cast<int>(list.items().size());
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see gl_convention.h
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    if (shadows_on_) {
        shadow_pass();
    }
    bool window_drawn = false;
    for (std::size_t i = 0; i < camera_views_.size(); ++i) {
        draw_camera(camera_views_[i], i + 1, time_seconds);
        window_drawn = window_drawn || !camera_views_[i].camera->target;
    }
    if (!window_drawn) {
        // Every camera draws into a texture: the window shows the backdrop.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window_w_, window_h_);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (window_drawn && scene_fbo_ != 0) {
        scene_target_.show(window_w_, window_h_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, window_w_, window_h_);
    stats_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void GlRenderer::choose_scene_target() {
    scene_fbo_ = 0;
    scene_w_ = window_w_;
    scene_h_ = window_h_;
    if (render_scale_ >= 1.0f) {
        return;
    }
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(window_w_) * render_scale_)));
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(window_h_) * render_scale_)));
    if (!scene_target_.ensure(w, h)) {
        return;
    }
    scene_fbo_ = scene_target_.framebuffer();
    scene_w_ = w;
    scene_h_ = h;
    // A camera whose viewport is less than the window leaves the rest as
    // the backdrop, as the window's own framebuffer would show it.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::draw_batches(std::size_t pass, bool depth_only, bool transparent) {
    if (!depth_only && shadows_on_) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    }
    const LitVariant* current = nullptr;
    const int base = pass_first_instance_[pass];
    for (const DrawList::Batch& b : pass_lists_[pass].batches()) {
        if (b.transparent() != transparent || b.mesh->index_count == 0) {
            continue;
        }
        if (depth_only && !b.casts_shadows()) {
            continue;
        }
        const Material& m = b.first->material;
        const bool use_height = b.height_texture() != 0;
        Texture* height = nullptr;
        if (use_height) {
            auto h = m.textures.find(std::string_view("_HeightTex"));
            height = h->second.get();
        }
        const bool height_bound = use_height && prepare_texture(height, 1);
        const bool height_is_depth = height_bound && static_cast<RenderTexture*>(height)->format ==
                                                         RenderTexture::Format::depth;
        unsigned features = 0;
        if (height_bound) {
            features |= lit_feature::height;
        }
        if (height_is_depth) {
            features |= lit_feature::height_is_depth;
        }
        if (!depth_only) {
            features |= camera_features_;
            if (b.main_texture() != 0) {
                auto t = m.textures.find(std::string_view("_MainTex"));
                if (prepare_texture(t->second.get(), 0)) {
                    features |= lit_feature::main_tex;
                }
            }
            if (b.unlit()) {
                // Unlit materials take no light and throw no shadow on themselves.
                features = lit_feature::with_spots(features & ~lit_feature::shadows, 0) |
                           lit_feature::unlit;
            }
        }
        LitVariant* v = lit_variant(features, depth_only);
        if (!v) {
            continue;
        }
        if (v != current) {
            use_variant(*v, depth_only);
            current = v;
        }
        bind_instances(*b.mesh, base + b.first_instance);
        glDrawElementsInstanced(
            GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.mesh->first_index) *
                                    sizeof(std::uint32_t)),
            b.count);
        ++stats_.draw_calls;
        stats_.triangles += b.mesh->index_count / 3 * b.count;
    }
}

GlRenderer::CameraView GlRenderer::view_of(const Camera& camera) const {
    CameraView view;
    view.camera = &camera;
    view.target = dynamic_cast<RenderTexture*>(camera.target.get());
    int tw = scene_w_;
    int th = scene_h_;
    if (camera.target && view.target) {
        tw = std::max(view.target->width, 1);
        th = std::max(view.target->height, 1);
        view.depth_target = view.target->format == RenderTexture::Format::depth;
    }
    const Rect& v = camera.viewport;
    view.x = static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * static_cast<float>(tw)));
    view.y = static_cast<int>(std::lround(std::clamp(v.y, 0.0f, 1.0f) * static_cast<float>(th)));
    view.width = std::max(
        1, static_cast<int>(std::lround(std::clamp(v.width, 0.0f, 1.0f) * static_cast<float>(tw))));
    view.height = std::max(1, static_cast<int>(std::lround(std::clamp(v.height, 0.0f, 1.0f) *
                                                           static_cast<float>(th))));

    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    const glm::mat4 cam_to_world = camera.transform().local_to_world();
    view.position = glm::vec3(cam_to_world[3]);
    const glm::vec3 ahead(cam_to_world[2]);
    view.forward = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const float near_clip = std::max(camera.near_clip, 0.001f);
    const float far_clip = std::max(camera.far_clip, near_clip + 0.01f);
    view.perspective = camera.projection == Camera::Projection::perspective;
    const float fov = std::clamp(camera.field_of_view, 1.0f, 179.0f);
    const float half_height = std::max(camera.orthographic_size, 0.001f);
    const glm::mat4 proj =
        view.perspective ? gl_convention::perspective(fov, aspect, near_clip, far_clip)
                         : gl_convention::orthographic(half_height, aspect, near_clip, far_clip);
    view.view_proj = proj * gl_convention::view_matrix(cam_to_world);
    view.pixels_per_unit =
        static_cast<float>(view.height) /
        (view.perspective ? 2.0f * std::tan(glm::radians(fov) * 0.5f) : 2.0f * half_height);
    return view;
}

void GlRenderer::draw_camera(const CameraView& view, std::size_t pass, double time_seconds) {
    const Camera& camera = *view.camera;
    RenderTexture* rt = view.target;
    const bool depth_target = view.depth_target;
    if (camera.target) {
        if (!rt || !ensure_render_target(*rt) || gl_of(*rt)->fbo == 0) {
            return;  // a target that cannot be drawn into: nothing to show
        }
        upload_if_changed(*rt);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_of(*rt)->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    }
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    ++stats_.cameras;
    const glm::mat4& view_proj = view.view_proj;
    const glm::vec3& cam_pos = view.position;

    glDepthMask(GL_TRUE);
    bool sky = false;
    switch (camera.clear) {
        case Camera::Clear::sky:
        case Camera::Clear::solid_color: {
            sky = camera.clear == Camera::Clear::sky && !depth_target;
            const Color c = camera.clear == Camera::Clear::sky
                                ? (environment_ ? *environment_ : *default_environment_).sky_horizon
                                : camera.background;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(depth_target ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::Clear::depth_only:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::nothing:
            break;
    }

    // The imprint camera must not sample its own target while drawing into it.
    GlTexture* own = rt ? gl_of(*rt) : nullptr;
    if (own) {
        own->gpu_newer = true;
    }
    if (!depth_target) {
        pass_ = view.lights;  // chosen with the frame's lists
        camera_features_ = view.light_features;
    }
    pass_.view_proj = view_proj;
    pass_.camera_pos = cam_pos;
    ++pass_serial_;
    current_target_ = rt;
    if (depth_target) {
        draw_batches(pass, true, false);
    } else {
        draw_opaque(view, pass);
    }
    if (sky) {
        // After the opaque meshes, only where they left the far plane: the
        // sky's pixels are the ones nothing else covers.
        draw_sky(view_proj, cam_pos);
    }
    if (!depth_target) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (environment_ && environment_->snowfall &&
            camera.projection == Camera::Projection::perspective) {
            draw_snow(view_proj, cam_pos, time_seconds);
        }
        draw_batches(pass, false, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    current_target_ = nullptr;
    glDisable(GL_SCISSOR_TEST);
    if (rt && rt->filter == RenderTexture::Filter::trilinear && !depth_target) {
        glBindTexture(GL_TEXTURE_2D, own->tex);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

}  // namespace engine
