/*
 * Holds the list of scenes and finds them by name or build index. The pointers find() returns lead
 * into the vector, so they hold only until the next add().
 */
#include "engine/scene/scene_catalogue.h"

#include <algorithm>

namespace engine {

SceneCatalogue& SceneCatalogue::global() {
    static SceneCatalogue c;
    return c;
}

bool SceneCatalogue::add(std::string name, std::function<void(World&)> build, int build_index) {
    // One call can drop two entries: with A at 0 and B at 1, adding A at 1 removes both. Negative
    // indexes never clash.
    std::erase_if(entries_, [&](const SceneEntry& e) {
        return e.name == name || (build_index >= 0 && e.build_index == build_index);
    });
    entries_.push_back(SceneEntry{std::move(name), build_index, std::move(build)});
    return true;
}

const SceneEntry* SceneCatalogue::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const SceneEntry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

const SceneEntry* SceneCatalogue::find(int build_index) const {
    // Without this, -1 would match the first name-only scene.
    if (build_index < 0) {
        return nullptr;
    }
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const SceneEntry& e) { return e.build_index == build_index; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace engine
