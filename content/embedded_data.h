#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace content {

// The text of a file under content/data/, built into the executable, by its
// path relative to that folder ("levels/night/level07.json"). nullopt when
// there is no such file.
std::optional<std::string_view> embedded_data(std::string_view relative_path);

// Every embedded path, sorted; with a prefix ("levels/"), only those below it.
std::vector<std::string_view> embedded_data_paths(std::string_view prefix = {});

}  // namespace content
