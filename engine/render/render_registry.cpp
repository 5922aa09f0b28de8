#include "engine/render/render_registry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
std::unordered_map<const World*, std::unique_ptr<RenderRegistry>>& registries() {
    // Never destroyed, so a world that outlives static destruction still
    // finds it when its components are disabled.
    static auto* all = new std::unordered_map<const World*, std::unique_ptr<RenderRegistry>>();
    return *all;
}

template <class T>
void erase_keeping_order(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}
}  // namespace

RenderRegistry& RenderRegistry::of(const World& world) {
    auto& slot = registries()[&world];
    if (!slot) {
        slot = std::make_unique<RenderRegistry>();
        slot->world_ = &world;
        slot->meshes_.reserve(1024);
    }
    return *slot;
}

const RenderRegistry* RenderRegistry::find(const World* world) {
    auto it = registries().find(world);
    return it == registries().end() ? nullptr : it->second.get();
}

bool RenderRegistry::empty() const {
    return meshes_.empty() && cameras_.empty() && lights_.empty() && environments_.empty();
}

void RenderRegistry::release_if_empty() {
    // A world whose render components are all gone (unloaded or destroyed)
    // gives its lists back; a world made later at the same address starts
    // afresh.
    if (empty()) {
        registries().erase(world_);  // destroys this
    }
}

void RenderRegistry::add(MeshRenderer& mesh) {
    const std::size_t slot = mesh.registry_slot_;
    if (slot < meshes_.size() && meshes_[slot] == &mesh) {
        return;
    }
    mesh.registry_slot_ = meshes_.size();
    meshes_.push_back(&mesh);
}

void RenderRegistry::remove(MeshRenderer& mesh) {
    const std::size_t slot = mesh.registry_slot_;
    if (slot >= meshes_.size() || meshes_[slot] != &mesh) {
        release_if_empty();
        return;
    }
    // The last takes the leaver's slot: removal stays constant time when a
    // scene with thousands of meshes unloads.
    meshes_[slot] = meshes_.back();
    meshes_[slot]->registry_slot_ = slot;
    meshes_.pop_back();
    mesh.registry_slot_ = MeshRenderer::k_unregistered;
    release_if_empty();
}

void RenderRegistry::add(Camera& camera) {
    cameras_.push_back(&camera);
}
void RenderRegistry::remove(Camera& camera) {
    erase_keeping_order(cameras_, &camera);
    release_if_empty();
}
void RenderRegistry::add(Light& light) {
    lights_.push_back(&light);
}
void RenderRegistry::remove(Light& light) {
    erase_keeping_order(lights_, &light);
    release_if_empty();
}
void RenderRegistry::add(Environment& environment) {
    environments_.push_back(&environment);
}
void RenderRegistry::remove(Environment& environment) {
    erase_keeping_order(environments_, &environment);
    release_if_empty();
}

}  // namespace engine
