#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/attachment.h"
#include "engine/scene/scene_catalogue.h"

namespace engine {

class World;

// Handle of an asynchronous load. done() turns true one frame after the
// request (the scene is prepared in that frame's first phase) and the scene
// replaces the current one at the start of the frame after that, so a
// polled load always sees not-done at least once.
class AsyncLoad {
  public:
    bool done() const { return done_; }

  private:
    friend class SceneManager;
    bool done_ = false;
};

// Told about scene replacement, e.g. to reset the physics world.
class SceneListener {
  public:
    virtual ~SceneListener() = default;
    virtual void on_scene_unloading() {}
    virtual void on_scene_loaded(const SceneEntry& /*scene*/) {}
};

class SceneManager {
  public:
    SceneManager(World& world, const SceneCatalogue& catalogue);

    // Replace the scene at the start of the next frame. Unknown scenes log
    // an error and change nothing. A later request replaces a pending one.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    std::shared_ptr<const AsyncLoad> load_scene_async(std::string_view name);

    // Builds the scene now, outside the frame (start-up, the scenario runner).
    bool load_now(std::string_view name);
    bool load_now(int build_index);

    const std::string& active_scene_name() const { return active_name_; }
    int active_build_index() const { return active_index_; }
    bool load_pending() const { return pending_ != nullptr; }
    const SceneCatalogue& catalogue() const { return catalogue_; }

    // Told about every replacement until the returned handle goes.
    Attachment add_listener(SceneListener* listener);

    // First phase of the frame: prepare or perform a pending load.
    void frame_start();

  private:
    void remove_listener(SceneListener* listener);
    void replace(const SceneEntry& entry);
    bool load_entry_now(const SceneEntry* entry, std::string_view what);
    static void report_missing(std::string_view what);
    void request(const SceneEntry* entry, std::string_view what, bool immediate,
                 std::shared_ptr<AsyncLoad> handle);

    World& world_;
    const SceneCatalogue& catalogue_;
    const SceneEntry* pending_ = nullptr;
    bool pending_immediate_ = false;
    bool pending_prepared_ = false;
    std::shared_ptr<AsyncLoad> pending_handle_;
    std::string active_name_;
    int active_index_ = -1;
    std::vector<SceneListener*> listeners_;
};

}  // namespace engine
