#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <iterator>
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
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_texture.h"
#include "engine/time/time.h"

namespace engine {

namespace {

constexpr int k_floats_per_instance = 24;  // model (16), colour (4), emission + smoothness (4)
constexpr GLsizei k_instance_stride = k_floats_per_instance * sizeof(float);
constexpr int k_shadow_size = 2048;
constexpr float k_shadow_half_extent = 30.0f;  // metres around the view's focus
constexpr float k_shadow_depth = 250.0f;
constexpr int k_snow_flakes = 6000;
constexpr float k_snow_box = 36.0f;  // metres, centred on the camera
constexpr std::size_t k_initial_items = 4096;

// Key layout, high bits first, so sorting groups batches and puts the
// transparent ones last.
constexpr std::uint64_t k_key_transparent = 1ull << 63;
constexpr std::uint64_t k_key_no_shadow = 1ull << 62;
constexpr std::uint64_t k_key_unlit = 1ull << 61;
constexpr int k_key_mesh_shift = 40;  // 20 bits
constexpr int k_key_main_shift = 20;  // 20 bits; the height texture takes the low 20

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

  private:
    std::shared_ptr<bool> alive_;
};

GlTexture* gl_of(Texture& t) {
    return dynamic_cast<GlTexture*>(t.device.get());
}

class GlCompute final : public DeviceCompute {
  public:
    std::vector<std::unique_ptr<GlProgram>> programs;  // by kernel; null until built
    std::vector<bool> failed;
};

void set_vec3(GLint loc, const glm::vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}

glm::vec3 rgb(const Color& c, float scale = 1.0f) {
    return glm::vec3(c) * scale;
}

}  // namespace

struct GlRenderer::GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei index_count = 0;
    std::uint32_t id = 0;

    void upload(const MeshData& data, GLuint instance_vbo) {
        index_count = static_cast<GLsizei>(data.indices.size());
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
        glBindVertexArray(0);
    }
    void release() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderer::HeightMesh {
    std::weak_ptr<const Heightfield> source;
    const Heightfield* raw = nullptr;
    GpuMesh mesh;
};

// The lit program's variants: each feature a scene or a material switches
// on is compiled in or out instead of tested on a uniform, because a
// software rasteriser pays for both sides of a branch. Made on first use.
namespace lit_feature {
constexpr unsigned shadows = 1u << 0;
constexpr unsigned spots = 1u << 1;
constexpr unsigned fog = 1u << 2;
constexpr unsigned unlit = 1u << 3;
constexpr unsigned main_tex = 1u << 4;
constexpr unsigned height = 1u << 5;
constexpr unsigned height_is_depth = 1u << 6;
constexpr unsigned count = 1u << 7;
constexpr const char* names[] = {"SHADOWS", "SPOTS",          "FOG", "UNLIT", "MAIN_TEX",
                                 "HEIGHT",  "HEIGHT_IS_DEPTH"};
}  // namespace lit_feature
namespace sky_feature {
constexpr unsigned moon = 1u << 0;
constexpr unsigned stars = 1u << 1;
constexpr unsigned fog = 1u << 2;
constexpr unsigned count = 1u << 3;
constexpr const char* names[] = {"MOON", "STARS", "FOG"};
}  // namespace sky_feature

struct GlRenderer::LitVariant {
    GlProgram program;
    GLint view_proj, light_view_proj, height_tex, imprint_depth, camera_pos, sun_dir, sun_color,
        ambient, ground_ambient, spot_count, spot_pos_range, spot_dir_cos, spot_color, fog_color,
        fog_density, shadow_map, shadow_texel, main_tex;
    std::uint64_t pass = 0;  // the pass whose values it holds
};

struct GlRenderer::Programs {
    std::array<std::unique_ptr<LitVariant>, lit_feature::count> lit;
    std::array<bool, lit_feature::count> lit_failed{};
    // The shadow and depth-target pass: only the height features matter.
    std::array<std::unique_ptr<LitVariant>, 4> depth;
    std::array<bool, 4> depth_failed{};
    struct Sky {
        GlProgram program;
        GLint inverse_view_proj, camera_pos, sky_top, sky_horizon, ground, sun_dir, sun_color,
            fog_color;
    };
    std::array<std::unique_ptr<Sky>, sky_feature::count> sky;
    std::array<bool, sky_feature::count> sky_failed{};
    struct Snow {
        GlProgram program;
        GLint view_proj, camera_pos, time, box, point_scale;
    };
    std::unique_ptr<Snow> snow;
    bool snow_failed = false;
};

namespace {
// A source with the defines for the set bits after its #version line.
std::string with_features(const char* source, unsigned bits, const char* const* names,
                          std::size_t name_count) {
    std::string text(source);
    const std::size_t line_end = text.find('\n') + 1;
    std::string defines;
    for (std::size_t i = 0; i < name_count; ++i) {
        if (bits & (1u << i)) {
            defines += std::string("#define ") + names[i] + " 1\n";
        }
    }
    text.insert(line_end, defines);
    return text;
}

std::string feature_list(unsigned bits, const char* const* names, std::size_t name_count) {
    std::string out;
    for (std::size_t i = 0; i < name_count; ++i) {
        if (bits & (1u << i)) {
            out += out.empty() ? names[i] : std::string(" ") + names[i];
        }
    }
    return out.empty() ? "plain" : out;
}
}  // namespace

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
            h->mesh.release();
        }
        glDeleteBuffers(1, &instance_vbo_);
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
    for (MeshShape shape : {MeshShape::box, MeshShape::cylinder, MeshShape::sphere,
                            MeshShape::plane, MeshShape::capsule}) {
        auto m = std::make_unique<GpuMesh>();
        m->upload(build_primitive(shape), instance_vbo_);
        m->id = static_cast<std::uint32_t>(shape) + 1;
        primitives_.push_back(std::move(m));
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
    items_.reserve(k_initial_items);
    batches_.reserve(256);
    instance_data_.reserve(k_initial_items * k_floats_per_instance);
    ready_ = true;
    set_compute_device(this);
    return true;
}

void GlRenderer::set_window_size(int width, int height) {
    window_w_ = std::max(width, 1);
    window_h_ = std::max(height, 1);
}

void GlRenderer::render() {
    const Services& s = services();
    if (s.world) {
        render_world(*s.world, s.time ? s.time->unscaled_time : 0.0);
    }
}

const GlRenderer::GpuMesh* GlRenderer::mesh_for(const MeshRenderer& r) {
    if (r.shape != MeshShape::heightfield) {
        return primitives_[static_cast<std::size_t>(r.shape)].get();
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
            h->mesh.release();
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
    slot->mesh = GpuMesh{};
    slot->mesh.upload(build_heightfield(*raw), instance_vbo_);
    for (std::size_t i = 0; i < height_meshes_.size(); ++i) {
        if (height_meshes_[i].get() == slot) {
            slot->mesh.id = 16 + static_cast<std::uint32_t>(i);
        }
    }
    return &slot->mesh;
}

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

void GlRenderer::gather(const World& world) {
    cameras_.clear();
    spots_.clear();
    items_.clear();
    sun_ = nullptr;
    environment_ = nullptr;
    for (Behaviour* b : world.behaviours()) {
        if (!b->is_active_and_enabled()) {
            continue;
        }
        if (auto* mr = dynamic_cast<const MeshRenderer*>(b)) {
            const GpuMesh* mesh = mesh_for(*mr);
            if (!mesh || mesh->index_count == 0) {
                continue;
            }
            const Material& m = mr->material;
            const bool transparent = m.color.a < 0.999f;
            const bool unlit = m.shader.rfind("Unlit/", 0) == 0;
            std::uint64_t key = 0;
            if (transparent) {
                key |= k_key_transparent;
            }
            if (!mr->cast_shadows) {
                key |= k_key_no_shadow;
            }
            if (unlit) {
                key |= k_key_unlit;
            }
            auto main = m.textures.find(std::string_view("_MainTex"));
            const unsigned main_id = main == m.textures.end() ? 0 : texture_id(main->second.get());
            unsigned height_id = 0;
            if (m.shader == "Custom/ImprintableGround") {
                auto h = m.textures.find(std::string_view("_HeightTex"));
                height_id = h == m.textures.end() ? 0 : texture_id(h->second.get());
            }
            key |= static_cast<std::uint64_t>(mesh->id & 0xfffffu) << k_key_mesh_shift;
            key |= static_cast<std::uint64_t>(main_id & 0xfffffu) << k_key_main_shift;
            key |= static_cast<std::uint64_t>(height_id & 0xfffffu);
            items_.push_back(DrawItem{key, mr, mesh, transparent});
        } else if (auto* cam = dynamic_cast<const Camera*>(b)) {
            cameras_.push_back(cam);
        } else if (auto* light = dynamic_cast<const Light*>(b)) {
            if (light->type == Light::Type::directional) {
                if (!sun_) {
                    sun_ = light;
                }
            } else {
                spots_.push_back(light);
            }
        } else if (auto* env = dynamic_cast<const Environment*>(b)) {
            if (!environment_) {
                environment_ = env;
            }
        }
    }
}

void GlRenderer::build_batches() {
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    batches_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (batches_.empty() || batches_.back().key != items_[i].key) {
            batches_.push_back(Batch{items_[i].key, items_[i].mesh, items_[i].renderer,
                                     static_cast<int>(i), 0, items_[i].transparent});
        }
        ++batches_.back().count;
    }
}

void GlRenderer::upload_instances() {
    instance_data_.resize(items_.size() * k_floats_per_instance);
    float* out = instance_data_.data();
    for (const DrawItem& item : items_) {
        const glm::mat4 m = item.renderer->transform().local_to_world();
        const float* mp = glm::value_ptr(m);
        std::copy(mp, mp + 16, out);
        const Material& mat = item.renderer->material;
        out[16] = mat.color.r;
        out[17] = mat.color.g;
        out[18] = mat.color.b;
        out[19] = mat.color.a;
        out[20] = mat.emission.r * mat.emission.a;
        out[21] = mat.emission.g * mat.emission.a;
        out[22] = mat.emission.b * mat.emission.a;
        out[23] = std::clamp(mat.smoothness, 0.0f, 1.0f);
        out += k_floats_per_instance;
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
}

void GlRenderer::bind_instances(const GpuMesh& mesh, int first_instance) {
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
    if (mip) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glGenFramebuffers(1, &g->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
    if (g->depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g->tex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->tex, 0);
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
    t.device = std::move(made);
    upload_if_changed(t);
    return true;
}

void GlRenderer::upload_if_changed(RenderTexture& t) {
    GlTexture* g = gl_of(t);
    if (!g || g->uploaded_revision == t.cpu_revision() || t.pixels().empty()) {
        return;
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
}

bool GlRenderer::download(RenderTexture& t) {
    GlTexture* g = gl_of(t);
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

void GlRenderer::render_world(const World& world, double time_seconds) {
    stats_ = Stats{};
    if (!ready_) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    gather(world);
    build_batches();
    upload_instances();
    stats_.batches = static_cast<int>(batches_.size());
    stats_.instances = static_cast<int>(items_.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see gl_convention.h
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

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

    shadows_on_ = sun_ && sun_->shadows && ensure_shadow_map();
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
        shadow_pass(focus);
    }

    bool window_drawn = false;
    for (const Camera* c : cameras_) {
        draw_camera(*c, time_seconds);
        window_drawn = window_drawn || !c->target;
    }
    if (!window_drawn) {
        // Nothing looks at the scene (a menu of panels only): a plain backdrop.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window_w_, window_h_);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

void GlRenderer::shadow_pass(const glm::vec3& focus) {
    const glm::quat rot = sun_->transform().rotation();
    const glm::vec3 dir = glm::normalize(rot * glm::vec3(0, 0, 1));
    glm::mat4 light_to_world = glm::mat4_cast(rot);
    light_to_world[3] = glm::vec4(focus - dir * (k_shadow_depth * 0.5f), 1.0f);
    const glm::mat4 view = gl_convention::view_matrix(light_to_world);
    const glm::mat4 proj =
        gl_convention::orthographic(k_shadow_half_extent, 1.0f, 0.5f, k_shadow_depth);
    light_view_proj_ = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, k_shadow_size, k_shadow_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // Both faces, so thin and open shapes still throw a shadow.
    glDisable(GL_CULL_FACE);
    pass_.view_proj = light_view_proj_;
    pass_.camera_pos = focus;
    ++pass_serial_;
    draw_batches(true, false);
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

GlRenderer::LitVariant* GlRenderer::lit_variant(unsigned features, bool depth_only) {
    Programs& p = *programs_;
    const unsigned depth_index = (features / lit_feature::height) & 3u;
    std::unique_ptr<LitVariant>& slot = depth_only ? p.depth[depth_index] : p.lit[features];
    if (slot) {
        return slot.get();
    }
    bool& failed = depth_only ? p.depth_failed[depth_index] : p.lit_failed[features];
    if (failed) {
        return nullptr;
    }
    constexpr std::size_t names = std::size(lit_feature::names);
    const unsigned bits =
        depth_only ? features & (lit_feature::height | lit_feature::height_is_depth) : features;
    const std::string vertex =
        with_features(gl_shaders::lit_vertex, bits, lit_feature::names, names);
    const std::string fragment =
        depth_only ? std::string(gl_shaders::depth_fragment)
                   : with_features(gl_shaders::lit_fragment, bits, lit_feature::names, names);
    auto v = std::make_unique<LitVariant>();
    std::string error;
    if (!v->program.build(vertex.c_str(), fragment.c_str(), error)) {
        log_error(std::string("renderer: the ") + (depth_only ? "depth" : "lit") + " program (" +
                  feature_list(bits, lit_feature::names, names) + ") cannot be made: " + error);
        failed = true;
        return nullptr;
    }
    GlProgram& g = v->program;
    v->view_proj = g.uniform("u_view_proj");
    v->light_view_proj = g.uniform("u_light_view_proj");
    v->height_tex = g.uniform("u_height_tex");
    v->imprint_depth = g.uniform("u_imprint_depth");
    v->camera_pos = g.uniform("u_camera_pos");
    v->sun_dir = g.uniform("u_sun_dir");
    v->sun_color = g.uniform("u_sun_color");
    v->ambient = g.uniform("u_ambient");
    v->ground_ambient = g.uniform("u_ground_ambient");
    v->spot_count = g.uniform("u_spot_count");
    v->spot_pos_range = g.uniform("u_spot_pos_range");
    v->spot_dir_cos = g.uniform("u_spot_dir_cos");
    v->spot_color = g.uniform("u_spot_color");
    v->fog_color = g.uniform("u_fog_color");
    v->fog_density = g.uniform("u_fog_density");
    v->shadow_map = g.uniform("u_shadow_map");
    v->shadow_texel = g.uniform("u_shadow_texel");
    v->main_tex = g.uniform("u_main_tex");
    slot = std::move(v);
    return slot.get();
}

void GlRenderer::use_variant(LitVariant& v, bool depth_only) {
    glUseProgram(v.program.id());
    if (v.pass == pass_serial_) {
        return;
    }
    v.pass = pass_serial_;
    const PassValues& pv = pass_;
    glUniformMatrix4fv(v.view_proj, 1, GL_FALSE, glm::value_ptr(pv.view_proj));
    glUniform1i(v.height_tex, 1);
    glUniform1f(v.imprint_depth, k_imprint_depth);
    if (depth_only) {
        return;
    }
    glUniformMatrix4fv(v.light_view_proj, 1, GL_FALSE, glm::value_ptr(light_view_proj_));
    set_vec3(v.camera_pos, pv.camera_pos);
    glUniform1i(v.main_tex, 0);
    glUniform1i(v.shadow_map, 2);
    glUniform1f(v.shadow_texel, 1.0f / static_cast<float>(k_shadow_size));
    set_vec3(v.sun_dir, pv.sun_dir);
    set_vec3(v.sun_color, pv.sun_color);
    set_vec3(v.ambient, pv.ambient);
    set_vec3(v.ground_ambient, pv.ground_ambient);
    set_vec3(v.fog_color, pv.fog_color);
    glUniform1f(v.fog_density, pv.fog_density);
    glUniform1i(v.spot_count, pv.spot_count);
    if (pv.spot_count > 0) {
        glUniform4fv(v.spot_pos_range, pv.spot_count, pv.spot_pos_range.data());
        glUniform4fv(v.spot_dir_cos, pv.spot_count, pv.spot_dir_cos.data());
        glUniform4fv(v.spot_color, pv.spot_count, pv.spot_color.data());
    }
}

void GlRenderer::draw_batches(bool depth_only, bool transparent) {
    if (!depth_only && shadows_on_) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    }
    const LitVariant* current = nullptr;
    for (const Batch& b : batches_) {
        if (b.transparent != transparent) {
            continue;
        }
        if (depth_only && (b.key & k_key_no_shadow)) {
            continue;
        }
        const Material& m = b.first->material;
        const bool use_height = (b.key & 0xfffffu) != 0;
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
            if (((b.key >> k_key_main_shift) & 0xfffffu) != 0) {
                auto t = m.textures.find(std::string_view("_MainTex"));
                if (prepare_texture(t->second.get(), 0)) {
                    features |= lit_feature::main_tex;
                }
            }
            if (b.key & k_key_unlit) {
                // Unlit materials take no light and throw no shadow on themselves.
                features =
                    (features & ~(lit_feature::shadows | lit_feature::spots)) | lit_feature::unlit;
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
        bind_instances(*b.mesh, b.first_instance);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                                b.count);
        ++stats_.draw_calls;
    }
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
        pv.spot_pos_range[i * 4 + 0] = pos.x;
        pv.spot_pos_range[i * 4 + 1] = pos.y;
        pv.spot_pos_range[i * 4 + 2] = pos.z;
        pv.spot_pos_range[i * 4 + 3] = std::max(l.range, 0.01f);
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
    if (count > 0) {
        camera_features_ |= lit_feature::spots;
    }
    if (environment_ && environment_->fog) {
        camera_features_ |= lit_feature::fog;
    }
}

void GlRenderer::draw_camera(const Camera& camera, double time_seconds) {
    auto* rt = dynamic_cast<RenderTexture*>(camera.target.get());
    int tw = window_w_;
    int th = window_h_;
    bool depth_target = false;
    if (camera.target) {
        if (!rt || !ensure_render_target(*rt) || gl_of(*rt)->fbo == 0) {
            return;  // a target that cannot be drawn into: nothing to show
        }
        upload_if_changed(*rt);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_of(*rt)->fbo);
        tw = rt->width;
        th = rt->height;
        depth_target = rt->format == RenderTexture::Format::depth;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const Rect& v = camera.viewport;
    const int vx =
        static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * static_cast<float>(tw)));
    const int vy =
        static_cast<int>(std::lround(std::clamp(v.y, 0.0f, 1.0f) * static_cast<float>(th)));
    const int vw = std::max(
        1, static_cast<int>(std::lround(std::clamp(v.width, 0.0f, 1.0f) * static_cast<float>(tw))));
    const int vh = std::max(1, static_cast<int>(std::lround(std::clamp(v.height, 0.0f, 1.0f) *
                                                            static_cast<float>(th))));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    ++stats_.cameras;

    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const glm::mat4 cam_to_world = camera.transform().local_to_world();
    const glm::vec3 cam_pos = glm::vec3(cam_to_world[3]);
    const float near_clip = std::max(camera.near_clip, 0.001f);
    const float far_clip = std::max(camera.far_clip, near_clip + 0.01f);
    const glm::mat4 proj =
        camera.projection == Camera::Projection::perspective
            ? gl_convention::perspective(std::clamp(camera.field_of_view, 1.0f, 179.0f), aspect,
                                         near_clip, far_clip)
            : gl_convention::orthographic(std::max(camera.orthographic_size, 0.001f), aspect,
                                          near_clip, far_clip);
    const glm::mat4 view_proj = proj * gl_convention::view_matrix(cam_to_world);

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
    pass_.view_proj = view_proj;
    pass_.camera_pos = cam_pos;
    ++pass_serial_;
    if (!depth_target) {
        set_camera_lights(cam_pos);
    }
    current_target_ = rt;
    draw_batches(depth_target, false);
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
        draw_batches(false, true);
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

void GlRenderer::draw_sky(const glm::mat4& view_proj, const glm::vec3& camera_pos) {
    Programs& p = *programs_;
    const Environment& env = environment_ ? *environment_ : *default_environment_;
    unsigned features = 0;
    if (env.moon) {
        features |= sky_feature::moon;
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
        GlProgram& g = sky->program;
        sky->inverse_view_proj = g.uniform("u_inverse_view_proj");
        sky->camera_pos = g.uniform("u_camera_pos");
        sky->sky_top = g.uniform("u_sky_top");
        sky->sky_horizon = g.uniform("u_sky_horizon");
        sky->ground = g.uniform("u_ground");
        sky->sun_dir = g.uniform("u_sun_dir");
        sky->sun_color = g.uniform("u_sun_color");
        sky->fog_color = g.uniform("u_fog_color");
        p.sky[features] = std::move(sky);
    }
    const Programs::Sky& s = *p.sky[features];
    glUseProgram(s.program.id());
    const glm::mat4 inv = glm::inverse(view_proj);
    glUniformMatrix4fv(s.inverse_view_proj, 1, GL_FALSE, glm::value_ptr(inv));
    set_vec3(s.camera_pos, camera_pos);
    set_vec3(s.sky_top, rgb(env.sky_top));
    set_vec3(s.sky_horizon, rgb(env.sky_horizon));
    set_vec3(s.ground, rgb(env.ground_tint));
    glm::vec3 sun_dir(0.3f, -0.8f, 0.5f);
    glm::vec3 sun_col(1.0f, 0.97f, 0.9f);
    if (sun_) {
        sun_dir = sun_->transform().forward();
        sun_col = rgb(sun_->color, sun_->intensity);
    }
    set_vec3(s.sun_dir, glm::normalize(sun_dir));
    set_vec3(s.sun_color, sun_col);
    set_vec3(s.fog_color, rgb(env.fog_color));
    // The triangle lies on the far plane: the depth test keeps it to the
    // pixels the opaque meshes left empty.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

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
    glUniform1f(n.point_scale, 0.06f * static_cast<float>(window_h_));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(snow_vao_);
    const float rate = environment_ ? std::clamp(environment_->snowfall_rate, 0.0f, 2.0f) : 1.0f;
    const GLsizei count = static_cast<GLsizei>(static_cast<float>(k_snow_flakes) * 0.5f * rate);
    if (count > 0) {
        glDrawArrays(GL_POINTS, 0, count);
        ++stats_.draw_calls;
    }
    glDisable(GL_PROGRAM_POINT_SIZE);
}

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
            if (g && g->gpu_newer) {
                download(*rt);
            }
        }
        k->cpu(shader, kernel_index, groups_x, groups_y, groups_z);
        return true;
    }
    auto* dev = dynamic_cast<GlCompute*>(shader.device.get());
    if (!dev) {
        auto made = std::make_unique<GlCompute>();
        made->programs.resize(static_cast<std::size_t>(shader.kernel_count()));
        made->failed.resize(static_cast<std::size_t>(shader.kernel_count()), false);
        dev = made.get();
        shader.device = std::move(made);
    }
    const auto ki = static_cast<std::size_t>(kernel_index);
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
        if (rt->enable_random_write && !g->depth) {
            glBindImageTexture(image_unit, g->tex, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
            glUniform1i(loc, static_cast<GLint>(image_unit));
            ++image_unit;
            g->gpu_newer = true;
        } else {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler_unit));
            glBindTexture(GL_TEXTURE_2D, g->tex);
            glUniform1i(loc, sampler_unit);
            ++sampler_unit;
        }
    }
    for (const auto& f : shader.floats()) {
        glUniform1f(prog.uniform(f.name), f.value);
    }
    glDispatchCompute(static_cast<GLuint>(groups_x), static_cast<GLuint>(groups_y),
                      static_cast<GLuint>(groups_z));
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace engine
