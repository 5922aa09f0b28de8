#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/store/file_shelf.h"

namespace engine {

// A shelf in memory: tests, the scenario runner and runs without a data
// directory.
class MemoryShelf final : public FileShelf {
  public:
    std::optional<std::string> read(std::string_view name) const override;
    bool write(std::string_view name, std::string_view bytes) override;

  private:
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace engine
