#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads back the window's pixels (the frame just drawn, before it is
// shown) as RGBA rows from the top.
bool read_window_pixels(int width, int height, std::vector<std::uint8_t>& rgba);

// Writes RGBA rows from the top as a PNG. Returns false with a reason.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine
