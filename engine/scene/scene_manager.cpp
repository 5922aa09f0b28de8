/*
 * Swaps the world's current scene for one found in a catalogue, either at once or through a single
 * pending request that frame_start() carries out. Both routes end in replace(), which tells the
 * listeners, empties the world, builds the new scene and tells the listeners again. The active
 * name and index change only there.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sequence/frame_pool.h"

namespace engine {

namespace {
// Free coroutine frames of each size kept after a load: more than any level
// starts at once after its first frames (the busiest holds a few lifts and
// plates).
constexpr std::size_t k_spare_sequence_frames = 32;
}  // namespace

SceneManager::SceneManager(World& world, const SceneCatalogue& catalogue)
    : world_(world), catalogue_(catalogue) {}

// There is one pending slot, so a later valid request overwrites an earlier one. An unknown scene
// is logged and leaves the slot as it was.
void SceneManager::request(const SceneEntry* entry, std::string_view what, bool immediate,
                           std::shared_ptr<AsyncLoad> handle) {
    if (!entry) {
        report_missing(what);
        return;
    }
    pending_ = entry;
    pending_immediate_ = immediate;
    pending_prepared_ = false;
    pending_handle_ = std::move(handle);
}

void SceneManager::load_scene(std::string_view name) {
    request(catalogue_.find(name), name, true, nullptr);
}

void SceneManager::load_scene(int build_index) {
    request(catalogue_.find(build_index), "#" + std::to_string(build_index), true, nullptr);
}

std::shared_ptr<const AsyncLoad> SceneManager::load_scene_async(std::string_view name) {
    auto handle = std::make_shared<AsyncLoad>();
    request(catalogue_.find(name), name, false, handle);
    return handle;
}

void SceneManager::frame_start() {
    if (!pending_) {
        return;
    }
    // An asynchronous load takes two calls: the first marks the handle done and returns, leaving
    // the old scene in place, and the second replaces it. An immediate request skips this step and
    // is replaced on the first call.
    if (!pending_immediate_ && !pending_prepared_) {
        pending_prepared_ = true;
        if (pending_handle_) {
            pending_handle_->done_ = true;
        }
        return;
    }
    const SceneEntry* entry = pending_;
    // Cleared before replacing, so a load requested by a builder or listener during the swap
    // survives and waits for the next frame_start().
    pending_ = nullptr;
    pending_handle_.reset();
    replace(*entry);
}

bool SceneManager::load_entry_now(const SceneEntry* entry, std::string_view what) {
    if (!entry) {
        report_missing(what);
        return false;
    }
    // Loading now also drops a pending request, which would otherwise replace this scene at the
    // next frame_start().
    pending_ = nullptr;
    pending_handle_.reset();
    replace(*entry);
    return true;
}

bool SceneManager::load_now(std::string_view name) {
    return load_entry_now(catalogue_.find(name), name);
}

bool SceneManager::load_now(int build_index) {
    return load_entry_now(catalogue_.find(build_index), "#" + std::to_string(build_index));
}

void SceneManager::report_missing(std::string_view what) {
    log_error("Scene '" + std::string(what) +
              "' couldn't be loaded because it is not in the build");
}

void SceneManager::replace(const SceneEntry& entry) {
    // Copy first: a builder may register scenes and move the catalogue's storage.
    const SceneEntry scene = entry;
    for (SceneListener* l : listeners_) {
        l->on_scene_unloading();
    }
    world_.unload_scene_objects();
    // Set before the builder runs, so code called during the build already finds the new scene's
    // name and index here.
    active_name_ = scene.name;
    active_index_ = scene.build_index;
    {
        // The scope spans the listeners' calls too, so objects they create in on_scene_loaded are
        // made in the same construction scope as the scene's own.
        World::ConstructionScope build(world_);
        if (scene.build) {
            scene.build(world_);
        }
        for (SceneListener* l : listeners_) {
            l->on_scene_loaded(scene);
        }
    }
    // Sequences a scene starts only later in play (a lift's first rise, a
    // results panel's count-up) take their frames from blocks set aside here.
    FramePool::keep_spare(k_spare_sequence_frames);
}

// The listener must be non-null and not yet attached. The returned attachment is given the
// manager, the listener and the function that takes the listener out again.
Attachment SceneManager::add_listener(SceneListener* listener) {
    GM_CHECK(listener, "add_listener needs a listener");
    GM_CHECK(std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end(),
             "this scene listener is already attached");
    listeners_.push_back(listener);
    return Attachment(
        [](void* host, void* item) {
            static_cast<SceneManager*>(host)->remove_listener(static_cast<SceneListener*>(item));
        },
        this, listener);
}

void SceneManager::remove_listener(SceneListener* listener) {
    // Erasing a listener that is no longer in the list does nothing, and the others keep their
    // calling order.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace engine
