#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/store/progress_store.h"

namespace engine {

// Keeps everything in memory: used by tests and the scenario runner, and as
// the read mirror inside SqliteStore so both backends share one set of rules.
class MemoryStore final : public ProgressStore {
  public:
    int get_int(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    std::string get_string(std::string_view key) const override;
    void set_string(std::string_view key, std::string_view value) override;
    std::optional<StoreEntry> find(std::string_view key) const override;
    std::vector<StoreEntry> entries() const override;

  private:
    // std::less<> so lookups by string_view need no temporary string.
    std::map<std::string, StoreEntry, std::less<>> values_;
};

}  // namespace engine
