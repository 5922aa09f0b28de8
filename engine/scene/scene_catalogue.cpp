#include "engine/scene/scene_catalogue.h"

#include <algorithm>

namespace engine {

bool SceneCatalogue::add(std::string name, std::function<void(World&)> build, int build_index) {
    const auto same = [&](const SceneEntry& e) {
        return e.name == name || (build_index >= 0 && e.build_index == build_index);
    };
    // The replacement takes the first match's place, so adding the same
    // scenes again (the game assembles once per session) leaves every entry
    // where it was and a pointer to one still names that scene.
    auto first = std::find_if(entries_.begin(), entries_.end(), same);
    if (first == entries_.end()) {
        entries_.push_back(SceneEntry{std::move(name), build_index, std::move(build)});
        return true;
    }
    const auto keep = static_cast<std::size_t>(first - entries_.begin());
    for (std::size_t i = entries_.size(); i-- > keep + 1;) {
        if (same(entries_[i])) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    entries_[keep] = SceneEntry{std::move(name), build_index, std::move(build)};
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
