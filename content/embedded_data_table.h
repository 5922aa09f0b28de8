#pragma once

#include <cstddef>

namespace content::detail {

// One file built into the executable; the table is generated at build time
// from content/data/ (cmake/embed_data.cmake).
struct EmbeddedFile {
    const char* path;  // relative to content/data/, with '/' separators
    const char* begin;
    const char* end;
};

extern const EmbeddedFile embedded_files[];
extern const std::size_t embedded_file_count;

}  // namespace content::detail
