#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A grid of heights shared by the physics collider and the renderer's mesh.
// Sample (i, j) sits at local (i * cell_size, heights[j * columns + i], j * cell_size)
// relative to the grid's corner; the owning object's transform places it.
struct Heightfield {
    int columns = 0;  // samples along x
    int rows = 0;     // samples along z
    float cell_size = 1.0f;
    std::vector<float> heights;

    float at(int i, int j) const {
        return heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(i)];
    }
    float width() const { return static_cast<float>(columns - 1) * cell_size; }
    float depth() const { return static_cast<float>(rows - 1) * cell_size; }
    bool valid() const {
        return columns >= 2 && rows >= 2 && cell_size > 0.0f &&
               heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    }
};

using HeightfieldPtr = std::shared_ptr<const Heightfield>;

}  // namespace engine
