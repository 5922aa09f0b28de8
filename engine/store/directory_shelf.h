#pragma once

#include <filesystem>

#include "engine/store/file_shelf.h"

namespace engine {

// A shelf in a directory (created on the first write). A write goes to a
// temporary file in the same directory, is flushed to the disk, and is then
// renamed over the old file, which replaces it in one step.
class DirectoryShelf final : public FileShelf {
  public:
    explicit DirectoryShelf(std::filesystem::path dir) : dir_(std::move(dir)) {}

    std::optional<std::string> read(std::string_view name) const override;
    bool write(std::string_view name, std::string_view bytes) override;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace engine
