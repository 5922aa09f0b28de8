/*
 * Finds files built into the executable by walking the generated table from front to back, and
 * hands out views of its own bytes, so no text is copied.
 */
#include "content/embedded_data.h"

#include "content/embedded_data_table.h"

namespace content {

namespace {

// `end` is one past the last byte, so the length needs no terminating zero.
std::string_view text_of(const detail::EmbeddedFile& f) {
    return {f.begin, static_cast<std::size_t>(f.end - f.begin)};
}

}  // namespace

std::optional<std::string_view> embedded_data(std::string_view relative_path) {
    for (std::size_t i = 0; i < detail::embedded_file_count; ++i) {
        const detail::EmbeddedFile& f = detail::embedded_files[i];
        if (relative_path == f.path) {
            return text_of(f);
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> embedded_data_paths(std::string_view prefix) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < detail::embedded_file_count; ++i) {
        const std::string_view path = detail::embedded_files[i].path;
        // An empty prefix matches every path; results keep the table's order.
        if (path.starts_with(prefix)) {
            out.push_back(path);
        }
    }
    return out;
}

}  // namespace content
