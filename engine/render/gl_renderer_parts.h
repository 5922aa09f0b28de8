#pragma once

// The renderer's own parts, shared by the files it is split into
// (gl_renderer.cpp the frame, gl_render_targets.cpp textures and render
// targets, gl_lighting.cpp lights and the shadow map, gl_variants.cpp its
// programs, gl_compute.cpp kernels). Nothing outside engine/render includes
// this.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/compute_shader.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/ground_tiles.h"
#include "engine/render/mesh_data.h"
#include "engine/render/press_mask.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/terrain/heightfield.h"
#include "engine/ui/color.h"

namespace engine {

namespace gl_detail {

constexpr int k_floats_per_instance = 24;  // model (16), colour (4), emission + smoothness (4)
constexpr GLsizei k_instance_stride = k_floats_per_instance * sizeof(float);
constexpr int k_shadow_size = 1024;
constexpr float k_shadow_half_extent = 30.0f;  // metres around the view's focus
constexpr float k_shadow_near = 0.5f;          // metres from the map's eye
constexpr float k_shadow_depth = 250.0f;
constexpr int k_snow_flakes = 6000;
constexpr float k_snow_box = 36.0f;  // metres, centred on the camera
constexpr std::size_t k_initial_items = 4096;

// The GPU side of a texture. It knows whether its context still exists, so
// a texture that outlives the window does not call into a dead context.
class GlTexture final : public DeviceTexture {
  public:
    explicit GlTexture(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    ~GlTexture() override {
        if (alive_ && *alive_) {
            if (fbo) {
                glDeleteFramebuffers(1, &fbo);
            }
            if (depth_rb) {
                glDeleteRenderbuffers(1, &depth_rb);
            }
            if (tex) {
                glDeleteTextures(1, &tex);
            }
        }
    }
    GLuint tex = 0;
    GLuint fbo = 0;
    GLuint depth_rb = 0;
    int w = 0;
    int h = 0;
    bool depth = false;
    std::uint64_t uploaded_revision = 0;
    bool gpu_newer = false;  // drawn or written on the GPU since the last upload
    unsigned id = 0;
    // A depth target's record of where what was drawn into it may press
    // ground that samples it; kept by the renderer with every clear,
    // upload and draw.
    PressMask presses;

  private:
    std::shared_ptr<bool> alive_;
};

inline GlTexture* gl_of(Texture& t) {
    return dynamic_cast<GlTexture*>(t.device.get());
}

class GlCompute final : public DeviceCompute {
  public:
    std::vector<std::unique_ptr<GlProgram>> programs;  // by kernel; null until built
    std::vector<bool> failed;
};

inline void set_vec3(GLint loc, const glm::vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}

inline glm::vec3 rgb(const Color& c, float scale = 1.0f) {
    return glm::vec3(c) * scale;
}

}  // namespace gl_detail

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei index_count = 0;
    // Where its indices start in the element buffer: not 0 only for a
    // frame's pick of ground tiles, which share one buffer.
    GLsizei first_index = 0;
    // A pick of ground tiles: the indices its grid drawn whole would have
    // taken in that pass, for weighing light regions; else 0.
    GLsizei whole_index_count = 0;
    std::uint32_t id = 0;
    // The steepest slope (rise over run) of a surface that is a function of
    // the ground plane (a plane, a heightfield), or -1 for closed shapes. A
    // surface less steep than the sun is high shadows nothing at or above it.
    float steepest = -1.0f;
    // A sphere round the mesh in its own units, for leaving it out of a pass,
    // and the box its vertices span.
    glm::vec3 local_centre{0.0f};
    float local_radius = 0.0f;
    glm::vec3 local_min{0.0f};
    glm::vec3 local_max{0.0f};
    // Level ground only: the same grid with every k_ground_stride-th
    // sample, for where the camera sees it from afar; null otherwise.
    const GlMesh* coarser = nullptr;
    // Level ground only: the grid in tiles, and a vertex array over this
    // mesh's vertices that takes its indices from the frame's tile buffer.
    const GroundTiles* tiles = nullptr;
    GLuint tile_vao = 0;

    void upload(const MeshData& data, GLuint instance_vbo) {
        index_count = static_cast<GLsizei>(data.indices.size());
        glm::vec3 lo(0.0f);
        glm::vec3 hi(0.0f);
        if (!data.vertices.empty()) {
            lo = hi = data.vertices.front().position;
        }
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        local_centre = (lo + hi) * 0.5f;
        local_min = lo;
        local_max = hi;
        local_radius = 0.0f;
        for (const MeshVertex& v : data.vertices) {
            local_radius = std::max(local_radius, glm::length(v.position - local_centre));
        }
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        describe_vertices(instance_vbo);
        glBindVertexArray(0);
    }
    // A second vertex array over this mesh's vertices whose indices come
    // from `element_buffer`.
    GLuint vertex_array_with(GLuint element_buffer, GLuint instance_vbo) const {
        GLuint array = 0;
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, element_buffer);
        describe_vertices(instance_vbo);
        glBindVertexArray(0);
        return array;
    }
    // The bound vertex array reads MeshVertex from the bound array buffer,
    // and the per-instance attributes from `instance_vbo`.
    static void describe_vertices(GLuint instance_vbo) {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    void release() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

// The steepest slope of the grid's triangles, whichever way each cell is split.
inline float steepest_slope(const Heightfield& h) {
    float steepest = 0.0f;
    for (int j = 0; j + 1 < h.rows; ++j) {
        for (int i = 0; i + 1 < h.columns; ++i) {
            const float a = h.at(i, j);
            const float b = h.at(i + 1, j);
            const float c = h.at(i, j + 1);
            const float d = h.at(i + 1, j + 1);
            const float g = std::max({std::hypot(b - a, c - a), std::hypot(d - c, d - b),
                                      std::hypot(b - a, d - b), std::hypot(d - c, c - a)});
            steepest = std::max(steepest, g / h.cell_size);
        }
    }
    return steepest;
}

// A mesh the frame may draw: looked up, placed and bounded once, then
// put into every pass whose volume it meets.
struct GlRenderer::Candidate {
    const MeshRenderer* renderer = nullptr;
    // By level of detail; a shape with one level has it in every slot.
    std::array<const GlMesh*, k_detail_levels> meshes{};
    glm::mat4 model{1.0f};
    glm::vec3 centre{0.0f};  // of its bounding sphere, in the world
    float radius = 0.0f;
    glm::vec3 half_extent{0.0f};  // of its local box, before the model's scale
    float round_radius = -1.0f;   // of its round part in the world; < 0 for one level
    float ground_cell = -1.0f;    // level ground: its coarse cut's cell in the world, else < 0
    // Level surfaces (a plane, a heightfield kept upright): their steepest
    // slope in the world, else < 0; pressed: shaped by an imprint.
    float level_slope = -1.0f;
    bool pressed = false;
    bool transparent = false;
    bool casts = false;
    bool unlit = false;
    std::uint32_t main_id = 0;
    std::uint32_t height_id = 0;
    // Level ground cut into tiles (see GroundTiles), each drawn at its own
    // detail; null for anything else.
    const GroundTiles* tiles = nullptr;
    GLuint tile_vao = 0;
    float scale = 1.0f;  // the model's largest axis
    // Pressed ground: where it may be pressed, from its height target's
    // mask; `pressed_anywhere` where that is not known (a colour target,
    // pixels from the CPU). Neither: nothing presses it.
    const PressMask* presses = nullptr;
    bool pressed_anywhere = false;
};

// A rectangle of a camera's view (pixels, GL's bottom-left origin) and the
// lights that can reach it, bit i for the camera's light i; drawn from the
// pass list `pass`, which holds only what its part of the view volume holds.
struct GlRenderer::LightRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t lights = 0;
    std::size_t pass = 0;
};

// Where and how one camera looks, worked out before the frame's lists.
struct GlRenderer::CameraView {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;
    bool depth_target = false;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    glm::mat4 view_proj{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool perspective = true;
    // Pixels a unit spans: at unit depth (perspective) or anywhere (orthographic).
    float pixels_per_unit = 1.0f;
    // A lit camera's lights, chosen once a frame before the lists are made
    // (the regions below depend on them), and the features they switch on.
    PassValues lights;
    unsigned light_features = 0;
    // The view cut into rectangles by which of those lights can reach
    // them; each is drawn with only its own lights, from its own list.
    std::array<LightRegion, k_max_light_regions> regions{};
    int region_count = 0;
};

struct GlRenderer::HeightMesh {
    std::weak_ptr<const Heightfield> source;
    const Heightfield* raw = nullptr;
    GlMesh mesh;
    // Made only for a level grid: leaving samples out of one with hills
    // would change its outline and open cracks where it meets its neighbours.
    GlMesh coarse;
    // The same level grid in tiles, and its vertex array (mesh.tiles,
    // mesh.tile_vao point here).
    GroundTiles tiles;
    GLuint tile_vao = 0;

    void release() {
        mesh.release();
        coarse.release();  // GL ignores the zero names of a grid without one
        glDeleteVertexArrays(1, &tile_vao);
        mesh = GlMesh{};
        coarse = GlMesh{};
        tiles = GroundTiles{};
        tile_vao = 0;
    }
};

// Level ground is cut into tiles of this many cells a side.
constexpr int k_ground_tile_cells = 16;

// Far level ground keeps every k_ground_stride-th sample each way.
constexpr int k_ground_stride = 4;

// True when every sample of the grid has the same height.
inline bool is_level(const Heightfield& h) {
    for (float y : h.heights) {
        if (y != h.heights.front()) {
            return false;
        }
    }
    return true;
}

// The lit program's variants: each feature a scene or a material switches
// on is compiled in or out instead of tested on a uniform, because a
// software rasteriser pays for both sides of a branch. The number of spot
// and point lights is part of the variant too: with a constant count the
// light loop unrolls and reads its uniforms at fixed places, where a loop
// over a uniform count indexes them per pixel. Made on first use.
namespace gl_detail::lit_feature {
constexpr unsigned shadows = 1u << 0;
// Bit 1 is free: the spot lights are counted in the bits from spot_shift.
constexpr unsigned fog = 1u << 2;
constexpr unsigned unlit = 1u << 3;
constexpr unsigned main_tex = 1u << 4;
constexpr unsigned height = 1u << 5;
constexpr unsigned height_is_depth = 1u << 6;
constexpr unsigned flags = 1u << 7;  // variants of the switches above
constexpr unsigned spot_shift = 7;
constexpr unsigned spot_mask = 0xfu << spot_shift;
constexpr unsigned count = flags * (static_cast<unsigned>(gl_shaders::k_max_spot_lights) + 1);
inline constexpr const char* names[] = {"SHADOWS",        "", "FOG", "UNLIT", "MAIN_TEX", "HEIGHT",
                                        "HEIGHT_IS_DEPTH"};

constexpr unsigned with_spots(unsigned features, unsigned spots) {
    return (features & ~spot_mask) | (spots << spot_shift);
}
constexpr unsigned spots_of(unsigned features) {
    return (features & spot_mask) >> spot_shift;
}
// The spot counts a lit program is compiled for. A draw with k lights
// takes the smallest of them that holds k, its unused slots inert (see
// GlRenderer::use_region_lights): each program is about 2 MB of the
// driver's memory on llvmpipe, and every count of 0..8 compiled up front
// was 9 of them a feature set; a padded slot costs each pixel only the
// cheap reach test, which it fails.
inline constexpr unsigned spot_steps[] = {0, 1, 2, 4, 8};
static_assert(spot_steps[std::size(spot_steps) - 1] ==
              static_cast<unsigned>(gl_shaders::k_max_spot_lights));
constexpr unsigned compiled_spots(unsigned lights) {
    for (const unsigned step : spot_steps) {
        if (step >= lights) {
            return step;
        }
    }
    return spot_steps[std::size(spot_steps) - 1];
}
}  // namespace gl_detail::lit_feature
namespace gl_detail::sky_feature {
constexpr unsigned moon = 1u << 0;
constexpr unsigned stars = 1u << 1;
constexpr unsigned fog = 1u << 2;
constexpr unsigned count = 1u << 3;
inline constexpr const char* names[] = {"MOON", "STARS", "FOG"};
}  // namespace gl_detail::sky_feature

struct GlRenderer::LitVariant {
    GlProgram program;
    GLint view_proj, light_view_proj, height_tex, imprint_depth, camera_pos, sun_dir, sun_color,
        ambient, ground_ambient, spot_pos_inv_range, spot_dir_cos, spot_color, fog_color,
        fog_density, shadow_map, shadow_texel, main_tex;
    std::uint64_t pass = 0;  // the pass whose values it holds
};

struct GlRenderer::Programs {
    std::array<std::unique_ptr<LitVariant>, gl_detail::lit_feature::count> lit;
    std::array<bool, gl_detail::lit_feature::count> lit_failed{};
    // The shadow and depth-target pass: only the height features matter.
    std::array<std::unique_ptr<LitVariant>, 4> depth;
    std::array<bool, 4> depth_failed{};
    struct Sky {
        GlProgram program;
        GLint inverse_view_proj, camera_pos, sky_top, sky_horizon, ground, sun_dir, sun_color,
            fog_color;
    };
    std::array<std::unique_ptr<Sky>, gl_detail::sky_feature::count> sky;
    std::array<bool, gl_detail::sky_feature::count> sky_failed{};
    struct Snow {
        GlProgram program;
        GLint view_proj, camera_pos, time, box, point_scale;
    };
    std::unique_ptr<Snow> snow;
    bool snow_failed = false;
};

namespace gl_detail {
// A source with the defines for the set bits after its #version line.
// Names that are empty stand for bits that are not switches. A non-zero
// `spots` adds SPOT_COUNT.
inline std::string with_features(const char* source, unsigned bits, const char* const* names,
                                 std::size_t name_count, unsigned spots = 0) {
    std::string text(source);
    const std::size_t line_end = text.find('\n') + 1;
    std::string defines;
    for (std::size_t i = 0; i < name_count; ++i) {
        if ((bits & (1u << i)) && names[i][0] != '\0') {
            defines += std::string("#define ") + names[i] + " 1\n";
        }
    }
    if (spots > 0) {
        defines += "#define SPOT_COUNT " + std::to_string(spots) + "\n";
    }
    text.insert(line_end, defines);
    return text;
}

inline std::string feature_list(unsigned bits, const char* const* names, std::size_t name_count,
                                unsigned spots = 0) {
    std::string out;
    for (std::size_t i = 0; i < name_count; ++i) {
        if ((bits & (1u << i)) && names[i][0] != '\0') {
            out += out.empty() ? names[i] : std::string(" ") + names[i];
        }
    }
    if (spots > 0) {
        out += (out.empty() ? "" : " ") + std::to_string(spots) + " spots";
    }
    return out.empty() ? "plain" : out;
}
}  // namespace gl_detail

}  // namespace engine
