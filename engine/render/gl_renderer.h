#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/frame/engine_system.h"
#include "engine/render/compute_shader.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_scene_target.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class Camera;
class Environment;
class Light;
class World;
class RenderTexture;
class GlProgram;
class ViewFrustum;
struct GlMesh;

// Draws the world's active cameras with OpenGL 3.3 core, in the frame's
// render phase: meshes batched by mesh and material (one instanced draw
// call a batch), then the sky where nothing was drawn, a directional light
// with a shadow map made only for a scene whose sun casts shadows, spot
// lights, fog and falling snow. Each program is compiled per set of
// features in use, on the first frame that needs it, with its variants for
// every number of spot lights the scene may bring into view; a frame
// without a camera does no 3D work at all.
// Each pass (the shadow map, every camera) draws only what its volume
// holds, and round meshes at the level of detail their size in that pass's
// pixels needs: on a software rasteriser vertex and binning work is
// single-threaded. Level ground goes in tiles, fine only where a camera
// drawing into its height texture may have pressed it (each depth
// target keeps a PressMask of where its draws reached). It also runs
// compute kernels, on the GPU when the
// context has OpenGL 4.3 and on the CPU otherwise.
//
// Needs a current GL context for its whole life. After the warm-up frames
// it allocates nothing per frame: its lists are sized at start and only
// grow when a scene brings more than they hold.
class GlRenderer final : public EngineSystem, public ComputeDevice {
  public:
    struct Stats {
        int draw_calls = 0;
        int batches = 0;
        int instances = 0;  // over every pass (the shadow map's and each camera's)
        int triangles = 0;  // drawn, over every pass
        int cameras = 0;
        double seconds = 0.0;  // CPU time of the last render, submission only
    };

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs and makes the shared meshes. Returns false with
    // a reason when the context cannot run them.
    bool init(std::string& error);

    // The window's drawable size in pixels.
    void set_window_size(int width, int height);
    int window_width() const { return window_w_; }
    int window_height() const { return window_h_; }

    void render() override;
    void draw_suspended() override { render(); }
    // Draws the given world now (render() draws the running engine's).
    void render_world(const World& world, double time_seconds);

    bool dispatch(ComputeShader& shader, int kernel, int groups_x, int groups_y,
                  int groups_z) override;
    bool has_gpu_compute() const { return gpu_compute_; }
    // Runs kernels on the CPU even where the GPU could (to compare the two).
    void set_prefer_cpu_kernels(bool on) { prefer_cpu_ = on; }

    // What the lit programs spend per pixel. `full` is the picture as
    // designed; `fast` lights with Schlick's stand-in for the highlight's
    // pow() and takes one filtered shadow tap instead of four, for machines
    // whose fragment work is the frame (software GL, small GPUs): the
    // highlights are a little wider at their foot, shadow edges harder; and
    // level pressed ground (snow, mud) stays out of the shadow map, where it
    // is the largest caster in the snow levels, at the cost of the shade its
    // tracks' walls throw on their floors.
    enum class Quality { full, fast };
    // Programs are compiled again as they are next needed.
    void set_quality(Quality quality);
    Quality quality() const { return quality_; }

    // The player's picture settings, apart from the light and shadow
    // programs themselves. Shadows off makes no shadow map and lights as a
    // sun that casts none. The render scale is the share of the window's
    // width and height the window's cameras draw at (k_min_render_scale to
    // 1; anything else, or not a number, is the nearest bound, or 1): the
    // picture is then stretched over the window, and what draws after the
    // render (the UI) stays at the window's own pixels. Cameras that draw
    // into textures keep their textures' sizes.
    static constexpr float k_min_render_scale = 0.25f;
    void set_shadows(bool on) { shadows_allowed_ = on; }
    bool shadows() const { return shadows_allowed_; }
    void set_render_scale(float scale);
    float render_scale() const { return render_scale_; }
    // What the window's cameras drew at in the last frame, in pixels.
    int scene_width() const { return scene_w_; }
    int scene_height() const { return scene_h_; }
    // How a lit camera's opaque meshes are drawn: per region of the view,
    // each with only the lights that reach it, where that saves more light
    // work than it costs in vertices sent again (`measured`, the default),
    // always per region, or never (one draw with every light). The
    // pictures are the same; the last two are for comparing them.
    enum class LightRegions { measured, always, never };
    void set_light_regions(LightRegions mode) { light_regions_ = mode; }
    // Whether a lit pixel runs the full light term only for the spot lights
    // a cheap range and cone test lets through (the default), or for every
    // light of its program. The pictures are the same; the second is for
    // comparing them. Programs are compiled again as they are next needed.
    void set_light_skipping(bool on);
    // Level ground (a level heightfield) is drawn in tiles, each culled on
    // its own and cut coarser where nothing can have pressed it, where
    // the picture is the same (on by default); off, each grid is drawn
    // whole, fine near and coarse far. For comparing the two.
    void set_ground_tiles(bool on) { ground_tiles_ = on; }

    // Copies a render texture's GPU pixels into its CPU pixels.
    bool download(RenderTexture& texture);

    const Stats& stats() const { return stats_; }
    // Programs compiled so far: a frame that draws only panels makes none.
    int programs_made() const { return programs_made_; }

    // How deep an imprintable material presses at a full imprint, in the
    // mesh's own units.
    static constexpr float k_imprint_depth = 0.25f;

  private:
    struct LitVariant;
    struct Programs;
    struct HeightMesh;
    struct Candidate;
    struct LightRegion;
    struct CameraView;
    // The most rectangles a view's light regions come to: the tiles of the
    // grid they are merged from.
    static constexpr int k_light_tile_columns = 8;
    static constexpr int k_light_tile_rows = 4;
    static constexpr int k_max_light_regions = k_light_tile_columns * k_light_tile_rows;
    // What every lit program takes for the pass being drawn (one camera,
    // or the sun's shadow map), uploaded to a program the first time it
    // draws in that pass.
    struct PassValues {
        glm::mat4 view_proj{1.0f};
        glm::vec3 camera_pos{0.0f};
        glm::vec3 sun_dir{0.0f, -1.0f, 0.0f};
        glm::vec3 sun_color{1.0f};
        glm::vec3 ambient{0.0f};
        glm::vec3 ground_ambient{0.0f};
        glm::vec3 fog_color{0.0f};
        float fog_density = 0.0f;
        int spot_count = 0;
        std::array<float, 32> spot_pos_inv_range{};  // position, 1 / range
        std::array<float, 32> spot_dir_cos{};
        std::array<float, 32> spot_color{};
    };

    void gather(const World& world);
    // One pass's list: what its volume holds, each round mesh at the
    // level of detail its size in the pass's pixels needs. A pass that
    // culls back faces leaves out what would show it only its back.
    void build_pass(DrawList& list, const glm::mat4& view_proj, const glm::vec3& eye,
                    const glm::vec3& forward, float pixels_per_unit, bool perspective,
                    bool casters_only, bool culls_back_faces);
    // Level ground in tiles: those the pass's volume holds, each fine
    // where it may be pressed (coarse where a coarse cell is under a few
    // pixels) and one flat cell where nothing can have pressed it, where
    // level ground looks the same in any cut, as one mesh drawn from the frame's tile buffer
    // (with no triangles when no tile is in view).
    GlMesh* pick_tiles(const Candidate& c, const ViewFrustum& volume, const glm::vec3& eye,
                       const glm::vec3& forward, float pixels_per_unit, bool perspective);
    // Records in the view's depth target where what its list draws may press.
    void mark_presses(const CameraView& view, const DrawList& list);
    void upload_instances();
    bool ensure_shadow_map();
    void set_shadow_view(const glm::vec3& focus);
    void shadow_pass();
    // The window cameras' framebuffer and size for this frame, at the render scale.
    void choose_scene_target();
    CameraView view_of(const Camera& camera) const;
    void draw_camera(const CameraView& view, std::size_t pass, double time_seconds);
    void set_camera_lights(const glm::vec3& camera_pos);
    // The scene's sun, normalised, or the default one.
    void sun_light(glm::vec3& direction, glm::vec3& colour) const;
    // Chooses a lit camera's lights and cuts its view into light regions.
    void plan_lights(CameraView& view);
    // How far on screen the camera's light i can reach.
    enum class Reach { nowhere, rectangle, whole_view };
    Reach light_reach(const CameraView& view, std::size_t i, int& x0, int& y0, int& x1,
                      int& y1) const;
    // Makes each region's own list, from pass list `next` on, where that
    // costs less than drawing the camera's own list (`camera_pass`) with
    // every light; returns the next free one.
    std::size_t build_region_lists(CameraView& view, std::size_t camera_pass, std::size_t next);
    // Makes the lists of the view's regions from pass list `first` on and
    // keeps them if `keep` or if they cost less than they save; else
    // clears them and returns false.
    bool region_lists_pay(CameraView& view, std::size_t camera_pass, std::size_t first, bool keep);
    // pass_'s lights become those of the camera's `lights` set in `mask`.
    void use_region_lights(const CameraView& view, std::uint32_t mask);
    void draw_opaque(const CameraView& view, std::size_t pass);
    // Draws a pass's opaque or transparent batches with pass_'s values.
    void draw_batches(std::size_t pass, bool depth_only, bool transparent);
    // Forgets the lit programs so that the next use compiles them with the
    // renderer's current quality and light skipping.
    void drop_lit_programs();
    // The program for `features`, made (with its siblings for the other
    // spot counts) on first use; null when it cannot be made.
    LitVariant* lit_variant(unsigned features, bool depth_only);
    std::unique_ptr<LitVariant> make_lit_variant(unsigned features, bool depth_only);
    void use_variant(LitVariant& variant, bool depth_only);
    void draw_sky(const glm::mat4& view_proj, const glm::vec3& camera_pos);
    void draw_snow(const glm::mat4& view_proj, const glm::vec3& camera_pos, double time_seconds);
    void bind_instances(const GlMesh& mesh, int first_instance);
    const GlMesh* mesh_for(const MeshRenderer& r);
    unsigned texture_id(Texture* t);
    bool prepare_texture(Texture* t, unsigned unit);
    bool ensure_render_target(RenderTexture& t);
    void upload_if_changed(RenderTexture& t);
    // Clears a texture that has no CPU copy yet through its framebuffer.
    void clear_on_gpu(RenderTexture& t);

    bool ready_ = false;
    bool gpu_compute_ = false;
    bool prefer_cpu_ = false;
    LightRegions light_regions_ = LightRegions::measured;
    bool light_skipping_ = true;
    bool ground_tiles_ = true;
    int window_w_ = 1280;
    int window_h_ = 720;
    Stats stats_;
    Quality quality_ = Quality::full;
    int programs_made_ = 0;

    std::unique_ptr<Programs> programs_;
    std::vector<std::unique_ptr<GlMesh>> primitives_;
    // primitives_ by shape and level of detail (the one level where a shape has one).
    std::array<std::array<const GlMesh*, k_detail_levels>, 5> primitive_levels_{};
    std::vector<std::unique_ptr<HeightMesh>> height_meshes_;
    std::vector<const Camera*> cameras_;
    std::vector<const Light*> spots_;
    const Light* sun_ = nullptr;
    const Environment* environment_ = nullptr;
    // A clear day, for scenes without an Environment of their own.
    std::unique_ptr<Environment> default_environment_;
    // What the frame may draw, once each, with its world matrix and bounds.
    std::vector<Candidate> candidates_;
    // Pass 0 is the shadow map's, pass 1 + i camera i's (in cameras_ order).
    std::vector<DrawList> pass_lists_;
    std::vector<int> pass_first_instance_;  // where each pass's instances start
    std::vector<CameraView> camera_views_;
    std::vector<float> instance_data_;
    // The frame's picks of ground tiles: their indices, one buffer for
    // all, and a mesh for each pick (kept from frame to frame).
    std::vector<std::uint32_t> tile_indices_;
    std::vector<std::uint8_t> tile_fine_;  // scratch: per tile, how it is drawn this pass
    std::vector<std::unique_ptr<GlMesh>> tile_picks_;
    std::size_t tile_picks_used_ = 0;
    unsigned tile_ibo_ = 0;
    std::size_t tile_ibo_capacity_ = 0;  // bytes
    unsigned instance_vbo_ = 0;
    std::size_t instance_capacity_ = 0;  // bytes
    unsigned sky_vao_ = 0;
    unsigned snow_vao_ = 0;
    unsigned snow_vbo_ = 0;
    unsigned white_texture_ = 0;
    unsigned shadow_texture_ = 0;
    unsigned shadow_fbo_ = 0;
    bool shadow_map_failed_ = false;
    bool shadows_on_ = false;
    bool shadows_allowed_ = true;
    float render_scale_ = 1.0f;
    // The window cameras' framebuffer this frame (0: the window's own) and its size.
    GlSceneTarget scene_target_;
    unsigned scene_fbo_ = 0;
    int scene_w_ = 1280;
    int scene_h_ = 720;
    PassValues pass_;
    std::uint64_t pass_serial_ = 0;
    unsigned camera_features_ = 0;  // lit features the current camera switches on
    glm::mat4 light_view_proj_{1.0f};
    glm::vec3 shadow_focus_{0.0f};
    const Texture* current_target_ = nullptr;
    unsigned next_texture_id_ = 1;
    std::shared_ptr<bool> context_alive_;
};

}  // namespace engine
