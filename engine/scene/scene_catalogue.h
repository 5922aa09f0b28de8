#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneEntry {
    std::string name;
    int build_index = -1;  // -1: reached by name only
    std::function<void(World&)> build;
};

// Every scene the game can load, by exact name (case and spaces matter) and,
// for the boot scenes, by build index. The game's catalogue belongs to the
// session that assembled it, and its Engine shows it: there is no
// program-wide one.
class SceneCatalogue {
  public:
    // A second scene with the same name or index replaces the first, in the
    // first's place. Returns true.
    bool add(std::string name, std::function<void(World&)> build, int build_index = -1);
    const SceneEntry* find(std::string_view name) const;
    const SceneEntry* find(int build_index) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }

  private:
    std::vector<SceneEntry> entries_;
};

}  // namespace engine
