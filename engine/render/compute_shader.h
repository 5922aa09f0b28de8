#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {

class ComputeShader;

// One kernel of a compute shader: GLSL for devices with compute (OpenGL
// 4.3) and the same work in C++ for everything else, so a scene behaves
// the same with or without one.
struct ComputeKernel {
    std::string name;
    int group_size_x = 8;
    int group_size_y = 8;
    // A complete "#version 430" compute shader. Floats are uniforms of the
    // property's name; textures read as sampler2D, random-write textures as
    // rgba8 image2D, both under the property's name.
    const char* glsl = nullptr;
    // Texture properties a dispatch needs bound to created render textures.
    std::vector<std::string> textures;
    // Runs the given thread groups over the shader's bound textures' CPU
    // pixels and marks what it wrote.
    void (*cpu)(ComputeShader& shader, int kernel, int groups_x, int groups_y,
                int groups_z) = nullptr;
};

struct ComputeShaderDef {
    std::string name;
    std::vector<ComputeKernel> kernels;
};

// Returns true so a file can register from a static initialiser.
bool register_compute_shader(ComputeShaderDef def);

// The GPU side of a compute shader (its compiled programs).
class DeviceCompute {
  public:
    virtual ~DeviceCompute() = default;
};

// What runs a dispatch when a renderer is attached. It may still choose the
// CPU kernel (a context without compute), moving pixels as needed.
class ComputeDevice {
  public:
    virtual ~ComputeDevice() = default;
    virtual bool dispatch(ComputeShader& shader, int kernel, int groups_x, int groups_y,
                          int groups_z) = 0;
};
void set_compute_device(ComputeDevice* device);
ComputeDevice* compute_device();

// A compute shader as content holds it: kernels by name or index, float and
// texture properties, and dispatches. Property names are the kernel's own
// ("Reduce", "New", "Memory").
class ComputeShader {
  public:
    explicit ComputeShader(const ComputeShaderDef& def) : def_(def) {}

    // A shader registered under that name, or null (logged) when none is.
    static std::shared_ptr<ComputeShader> load(std::string_view name);

    const std::string& name() const { return def_.name; }
    int kernel_count() const { return static_cast<int>(def_.kernels.size()); }
    const ComputeKernel* kernel(int index) const;
    // The kernel's index, or -1.
    int find_kernel(std::string_view kernel_name) const;

    void set_float(std::string_view property, float value);
    float get_float(std::string_view property) const;  // 0 when never set
    void set_texture(int kernel, std::string_view property, TexturePtr texture);
    Texture* texture(int kernel, std::string_view property) const;
    // The bound texture as a created render texture, or null.
    RenderTexture* render_texture(int kernel, std::string_view property) const;

    // Runs groups_x x groups_y x groups_z thread groups of the kernel, on the
    // attached device or on the CPU. Returns false, and logs once, for an
    // unknown kernel, a negative count or a missing texture; no work is done
    // then.
    bool dispatch(int kernel, int groups_x, int groups_y, int groups_z);
    int dispatches() const { return dispatches_; }

    std::unique_ptr<DeviceCompute> device;

    struct FloatProperty {
        std::string name;
        float value;
    };
    struct TextureBinding {
        int kernel;
        std::string name;
        TexturePtr texture;
    };
    const std::vector<FloatProperty>& floats() const { return floats_; }
    const std::vector<TextureBinding>& textures() const { return textures_; }

  private:
    bool check(int kernel, int groups_x, int groups_y, int groups_z);

    const ComputeShaderDef& def_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureBinding> textures_;
    int dispatches_ = 0;
    bool reported_ = false;
};

using ComputeShaderPtr = std::shared_ptr<ComputeShader>;

}  // namespace engine
