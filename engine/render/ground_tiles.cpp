#include "engine/render/ground_tiles.h"

#include <array>

namespace engine {

GroundTiles::GroundTiles(const Heightfield& g, int tile_cells, int stride) {
    if (!g.valid() || stride < 2 || stride > k_max_stride || stride % 2 != 0 ||
        tile_cells < stride || tile_cells % stride != 0) {
        return;
    }
    samples_x_ = g.columns;
    stride_ = stride;
    const int cells_x = g.columns - 1;
    const int cells_z = g.rows - 1;
    // Tile starts along one side, every tile_cells; the last tile is
    // wider rather than a sliver.
    const auto starts = [tile_cells](int cells) {
        std::vector<int> at;
        for (int s = 0; s < cells; s += tile_cells) {
            at.push_back(s);
        }
        if (at.size() > 1 && cells - at.back() < tile_cells / 2) {
            at.pop_back();
        }
        at.push_back(cells);
        return at;
    };
    const std::vector<int> xs = starts(cells_x);
    const std::vector<int> zs = starts(cells_z);
    columns_ = static_cast<int>(xs.size()) - 1;
    rows_ = static_cast<int>(zs.size()) - 1;
    const float y = g.heights.front();
    for (int tz = 0; tz < rows_; ++tz) {
        for (int tx = 0; tx < columns_; ++tx) {
            Tile t;
            t.x0 = xs[static_cast<std::size_t>(tx)];
            t.x1 = xs[static_cast<std::size_t>(tx) + 1];
            t.z0 = zs[static_cast<std::size_t>(tz)];
            t.z1 = zs[static_cast<std::size_t>(tz) + 1];
            const glm::vec2 lo(static_cast<float>(t.x0) * g.cell_size,
                               static_cast<float>(t.z0) * g.cell_size);
            const glm::vec2 hi(static_cast<float>(t.x1) * g.cell_size,
                               static_cast<float>(t.z1) * g.cell_size);
            t.local_centre = {(lo.x + hi.x) * 0.5f, y, (lo.y + hi.y) * 0.5f};
            t.local_radius = 0.5f * glm::length(hi - lo);
            t.uv_min = {static_cast<float>(t.x0) / static_cast<float>(cells_x),
                        static_cast<float>(t.z0) / static_cast<float>(cells_z)};
            t.uv_max = {static_cast<float>(t.x1) / static_cast<float>(cells_x),
                        static_cast<float>(t.z1) / static_cast<float>(cells_z)};
            tiles_.push_back(t);
        }
    }
}

void GroundTiles::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::vector<std::uint32_t>& out) const {
    // The y of cross(b - a, c - a) over the ground plane; the grid's
    // samples are level, so that alone says which way it faces.
    const auto ix = [this](std::uint32_t v) {
        return static_cast<long>(v % static_cast<std::uint32_t>(samples_x_));
    };
    const auto jz = [this](std::uint32_t v) {
        return static_cast<long>(v / static_cast<std::uint32_t>(samples_x_));
    };
    const long ux = ix(b) - ix(a);
    const long uz = jz(b) - jz(a);
    const long vx = ix(c) - ix(a);
    const long vz = jz(c) - jz(a);
    if (uz * vx - ux * vz < 0) {
        out.insert(out.end(), {a, c, b});
    } else {
        out.insert(out.end(), {a, b, c});
    }
}

void GroundTiles::fine_cell(int i, int j, std::vector<std::uint32_t>& out) const {
    const std::uint32_t a = vertex(i, j);
    const std::uint32_t b = vertex(i + 1, j);
    const std::uint32_t c = vertex(i + 1, j + 1);
    const std::uint32_t d = vertex(i, j + 1);
    triangle(a, b, c, out);
    triangle(a, c, d, out);
}

void GroundTiles::append_fine(const Tile& t, std::vector<std::uint32_t>& out) const {
    for (int j = t.z0; j < t.z1; ++j) {
        for (int i = t.x0; i < t.x1; ++i) {
            fine_cell(i, j, out);
        }
    }
}

void GroundTiles::append_coarse(const Tile& t, unsigned full_sides,
                                std::vector<std::uint32_t>& out) const {
    const int s = stride_;
    const int nx = (t.x1 - t.x0) / s;  // coarse cells across
    const int nz = (t.z1 - t.z0) / s;
    const int cx1 = t.x0 + nx * s;  // where they end; the full grid beyond
    const int cz1 = t.z0 + nz * s;
    for (int j = t.z0; j < t.z1; ++j) {
        for (int i = t.x0; i < t.x1; ++i) {
            if (i >= cx1 || j >= cz1) {
                fine_cell(i, j, out);
            }
        }
    }
    for (int cj = 0; cj < nz; ++cj) {
        for (int ci = 0; ci < nx; ++ci) {
            const int i0 = t.x0 + ci * s;
            const int j0 = t.z0 + cj * s;
            const int i1 = i0 + s;
            const int j1 = j0 + s;
            // An edge keeps every sample where the cell across it is of
            // the full grid: this tile's remainder or a fine neighbour.
            const bool south = cj == 0 && (full_sides & k_south) != 0;
            const bool north = cj + 1 == nz && (cz1 < t.z1 || (full_sides & k_north) != 0);
            const bool west = ci == 0 && (full_sides & k_west) != 0;
            const bool east = ci + 1 == nx && (cx1 < t.x1 || (full_sides & k_east) != 0);
            if (!(south || north || west || east)) {
                const std::uint32_t a = vertex(i0, j0);
                const std::uint32_t b = vertex(i1, j0);
                const std::uint32_t c = vertex(i1, j1);
                const std::uint32_t d = vertex(i0, j1);
                triangle(a, b, c, out);
                triangle(a, c, d, out);
                continue;
            }
            // A fan round the cell's middle sample over its outline.
            const std::uint32_t middle = vertex(i0 + s / 2, j0 + s / 2);
            std::array<std::uint32_t, 4 * k_max_stride> ring{};
            std::size_t n = 0;
            for (int i = i0; i < i1; i += south ? 1 : s) {
                ring[n++] = vertex(i, j0);
            }
            for (int j = j0; j < j1; j += east ? 1 : s) {
                ring[n++] = vertex(i1, j);
            }
            for (int i = i1; i > i0; i -= north ? 1 : s) {
                ring[n++] = vertex(i, j1);
            }
            for (int j = j1; j > j0; j -= west ? 1 : s) {
                ring[n++] = vertex(i0, j);
            }
            for (std::size_t k = 0; k < n; ++k) {
                triangle(middle, ring[k], ring[(k + 1) % n], out);
            }
        }
    }
}

}  // namespace engine
