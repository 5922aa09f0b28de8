/*
 * Keeps a library of compute shader definitions and runs their kernels on a device or, when none
 * is set, on the CPU. load finds a definition by name and makes a shader from it; the caller sets
 * floats and textures on that shader, and dispatch checks the bindings before running. The library
 * and the device pointer are shared by the whole process, while properties and bindings belong to
 * each shader.
 */
#include "engine/render/compute_shader.h"

#include "engine/render/builtin_kernels.h"

#include <deque>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {
// A deque keeps each definition where it is, so shaders can hold references.
std::deque<ComputeShaderDef>& library() {
    static std::deque<ComputeShaderDef> l{imprint_refill_shader()};
    return l;
}
ComputeDevice* g_device = nullptr;
}  // namespace

// A known name is overwritten in place, so names stay unique and load's first match is the only
// one.
bool register_compute_shader(ComputeShaderDef def) {
    for (auto& existing : library()) {
        if (existing.name == def.name) {
            existing = std::move(def);
            return true;
        }
    }
    library().push_back(std::move(def));
    return true;
}

// The pointer is not owned: the device must outlive its use here, and passing null brings back the
// CPU path.
void set_compute_device(ComputeDevice* device) {
    g_device = device;
}
ComputeDevice* compute_device() {
    return g_device;
}

std::shared_ptr<ComputeShader> ComputeShader::load(std::string_view name) {
    for (const auto& def : library()) {
        if (def.name == name) {
            return std::make_shared<ComputeShader>(def);
        }
    }
    log_error("ComputeShader: no compute shader named \"" + std::string(name) + "\"");
    return nullptr;
}

const ComputeKernel* ComputeShader::kernel(int index) const {
    if (index < 0 || index >= kernel_count()) {
        return nullptr;
    }
    return &def_.kernels[static_cast<std::size_t>(index)];
}

int ComputeShader::find_kernel(std::string_view kernel_name) const {
    for (int i = 0; i < kernel_count(); ++i) {
        if (def_.kernels[static_cast<std::size_t>(i)].name == kernel_name) {
            return i;
        }
    }
    return -1;
}

void ComputeShader::set_float(std::string_view property, float value) {
    for (auto& f : floats_) {
        if (f.name == property) {
            f.value = value;
            return;
        }
    }
    floats_.push_back(FloatProperty{std::string(property), value});
}

float ComputeShader::get_float(std::string_view property) const {
    for (const auto& f : floats_) {
        if (f.name == property) {
            return f.value;
        }
    }
    return 0.0f;
}

// Bindings are keyed by kernel and name together, so two kernels can hold different textures under
// one name. Binding null keeps the entry, but texture() then reads the same as unbound.
void ComputeShader::set_texture(int kernel_index, std::string_view property, TexturePtr t) {
    for (auto& b : textures_) {
        if (b.kernel == kernel_index && b.name == property) {
            b.texture = std::move(t);
            return;
        }
    }
    textures_.push_back(TextureBinding{kernel_index, std::string(property), std::move(t)});
}

Texture* ComputeShader::texture(int kernel_index, std::string_view property) const {
    for (const auto& b : textures_) {
        if (b.kernel == kernel_index && b.name == property) {
            return b.texture.get();
        }
    }
    return nullptr;
}

// dynamic_cast gives null for an unbound slot and for a texture of another kind, so check() treats
// these and a render texture not yet created alike.
RenderTexture* ComputeShader::render_texture(int kernel_index, std::string_view property) const {
    auto* rt = dynamic_cast<RenderTexture*>(texture(kernel_index, property));
    return rt && rt->is_created() ? rt : nullptr;
}

bool ComputeShader::check(int kernel_index, int groups_x, int groups_y, int groups_z) {
    std::string problem;
    if (!kernel(kernel_index)) {
        problem = "has no kernel " + std::to_string(kernel_index);
    } else if (groups_x < 0 || groups_y < 0 || groups_z < 0) {
        problem = "cannot dispatch a negative number of thread groups";
    } else {
        // Reached only with a valid index, so the kernel can be indexed directly. Zero groups
        // pass, and the first missing texture ends the search.
        for (const auto& t : def_.kernels[static_cast<std::size_t>(kernel_index)].textures) {
            if (!render_texture(kernel_index, t)) {
                problem = "kernel \"" + kernel(kernel_index)->name + "\" needs a created render " +
                          "texture in \"" + t + "\"";
                break;
            }
        }
    }
    if (problem.empty()) {
        return true;
    }
    // Once per shader: a broken dispatch repeats every frame.
    if (!reported_) {
        reported_ = true;
        log_error("ComputeShader \"" + name() + "\" " + problem);
    }
    return false;
}

bool ComputeShader::dispatch(int kernel_index, int groups_x, int groups_y, int groups_z) {
    if (!check(kernel_index, groups_x, groups_y, groups_z)) {
        return false;
    }
    const ComputeKernel& k = def_.kernels[static_cast<std::size_t>(kernel_index)];
    bool ok = false;
    // A device that is set takes precedence: if it returns false, the CPU kernel is not tried.
    // With neither, ok stays false and the dispatch is not counted.
    if (g_device) {
        ok = g_device->dispatch(*this, kernel_index, groups_x, groups_y, groups_z);
    } else if (k.cpu) {
        k.cpu(*this, kernel_index, groups_x, groups_y, groups_z);
        ok = true;
    }
    if (ok) {
        ++dispatches_;
    }
    return ok;
}

}  // namespace engine
