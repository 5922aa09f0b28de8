#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/terrain/heightfield.h"

namespace engine {

// A level grid cut into square tiles, so each tile can be drawn at its own
// detail, as triangles over the full grid's vertices (build_heightfield
// with stride 1: sample (i, j) is vertex j * columns + i). A fine tile is
// the full grid's own triangles, split the same way; a coarse one keeps
// every stride-th sample and the last (its cells split in two as
// build_heightfield splits its coarse grid), except along the sides its
// caller names, which keep every sample: there a fine neighbour meets it
// at shared vertices, with no T-junction for the rasteriser to open a
// crack at. Two coarse tiles meet at their shared coarse samples. A flat
// tile is one cell, for ground that nothing can have shaped: its sides
// keep what its neighbours keep there (every sample, the coarse samples,
// or only the corners). Only for level grids: over hills, leaving samples
// out changes the surface.
class GroundTiles {
  public:
    // Sides of a tile, for append_coarse.
    static constexpr unsigned k_south = 1u << 0;  // its row j = z0
    static constexpr unsigned k_east = 1u << 1;   // its column i = x1
    static constexpr unsigned k_north = 1u << 2;  // its row j = z1
    static constexpr unsigned k_west = 1u << 3;   // its column i = x0
    static constexpr int k_max_stride = 16;
    static constexpr int k_max_tile_cells = 32;
    // Which samples a flat tile keeps along one side.
    enum class Side : std::uint8_t { corners, coarse, every };

    struct Tile {
        int x0 = 0;  // its cells, [x0, x1) x [z0, z1)
        int x1 = 0;
        int z0 = 0;
        int z1 = 0;
        // A sphere round the tile in the grid's own units.
        glm::vec3 local_centre{0.0f};
        float local_radius = 0.0f;
        // The tile's corners in the grid's texture coordinates (u along x,
        // v along z, 0 ... 1 over the grid).
        glm::vec2 uv_min{0.0f};
        glm::vec2 uv_max{0.0f};
    };

    GroundTiles() = default;
    // Tiles of `tile_cells` cells a side (a multiple of `stride`, which is
    // 2 to k_max_stride, and at most k_max_tile_cells) from the grid's corner; the last row and
    // column of tiles take what remains. An invalid grid or arguments give no tiles.
    GroundTiles(const Heightfield& grid, int tile_cells, int stride);

    int columns() const { return columns_; }                   // tiles along x
    int rows() const { return rows_; }                         // tiles along z
    const std::vector<Tile>& tiles() const { return tiles_; }  // row by row
    bool empty() const { return tiles_.empty(); }

    // Appends the tile's triangles, three indices each.
    void append_fine(const Tile& tile, std::vector<std::uint32_t>& out) const;
    void append_coarse(const Tile& tile, unsigned full_sides,
                       std::vector<std::uint32_t>& out) const;
    // Sides south, east, north, west.
    void append_flat(const Tile& tile, const std::array<Side, 4>& sides,
                     std::vector<std::uint32_t>& out) const;

  private:
    std::uint32_t vertex(int i, int j) const {
        return static_cast<std::uint32_t>(j * samples_x_ + i);
    }
    // Adds triangle (a, b, c) facing up, as build_heightfield orients the grid.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                  std::vector<std::uint32_t>& out) const;
    void fine_cell(int i, int j, std::vector<std::uint32_t>& out) const;
    // Cell [i0, i1] x [j0, j1] with every sample kept along the edges named.
    void coarse_cell(int i0, int j0, int i1, int j1, bool south, bool east, bool north, bool west,
                     std::vector<std::uint32_t>& out) const;

    int samples_x_ = 0;  // the grid's columns of samples
    int stride_ = 2;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Tile> tiles_;
};

}  // namespace engine
