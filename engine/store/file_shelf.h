#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small files the game keeps beside its progress store (recorded runs),
// by plain name ("Level7.ghost"). Reads never throw: a missing or unreadable
// file is nullopt. A write replaces the whole file or nothing: a reader,
// or a process killed mid-write, sees either the old file or the new one,
// never a mix. Names are plain file names of letters, digits, '.', '_' and
// '-'; anything else (a path, "..") is refused, so content can never write
// outside the shelf. Main thread only.
class FileShelf {
  public:
    virtual ~FileShelf() = default;
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    // False, with nothing changed, when the name is refused or the disk fails.
    virtual bool write(std::string_view name, std::string_view bytes) = 0;

    static bool valid_name(std::string_view name);
};

}  // namespace engine
