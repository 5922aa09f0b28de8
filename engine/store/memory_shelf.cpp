/*
 * Keeps shelf files in a map, and also defines the name check that the shelves share.
 */
#include "engine/store/memory_shelf.h"

namespace engine {

// The leading-dot test refuses hidden names as well as "..": "Level7.ghost" passes, ".ghost" and
// "a/b" do not.
bool FileShelf::valid_name(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == ".." || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> MemoryShelf::read(std::string_view name) const {
    // No name check is needed here: write never stores a refused name, so it is simply not found.
    auto it = files_.find(name);
    if (it == files_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryShelf::write(std::string_view name, std::string_view bytes) {
    if (!valid_name(name)) {
        return false;
    }
    files_.insert_or_assign(std::string(name), std::string(bytes));
    return true;
}

}  // namespace engine
