#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Figures for how readable a rendered picture is, on the 0 ... 255 scale of
// its pixels' brightness (Rec. 601 luma of RGB rows, alpha ignored).
struct PictureStats {
    float mean = 0.0f;        // mean brightness of the whole picture
    float lower_mean = 0.0f;  // of its lower half, where the road ahead lies
    // Mean brightness difference between neighbouring pixels (horizontal and
    // vertical, averaged): how much edge a picture has for the eye to read.
    float edge_contrast = 0.0f;
    // Share of pixels, 0 ... 1, whose brightness steps by 24 or more to a
    // neighbour: the outlines a player actually sees.
    float strong_edges = 0.0f;
};

// RGBA rows from the top, `width` x `height`. An empty or short buffer gives
// all zeros.
PictureStats measure_picture(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
