#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class World;

// The render components of one world that are active and enabled. Each
// adds itself in on_enable and takes itself out in on_disable, so the
// renderer reads these lists instead of walking every behaviour of the
// world each frame. Cameras, lights and environments keep the order they
// were enabled in (the first sun, the first environment win); meshes may be
// reordered on removal, which the draw list's sort makes up for.
class RenderRegistry {
  public:
    // The world's registry, made on first use; worlds never enabled a
    // render component have none (and use none of this memory).
    static RenderRegistry& of(const World& world);
    // The world's registry, or null when it has none.
    static const RenderRegistry* find(const World* world);

    void add(MeshRenderer& mesh);
    void remove(MeshRenderer& mesh);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(Environment& environment);
    void remove(Environment& environment);

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Environment*>& environments() const { return environments_; }

  private:
    bool empty() const;
    void release_if_empty();

    const World* world_ = nullptr;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
};

}  // namespace engine
