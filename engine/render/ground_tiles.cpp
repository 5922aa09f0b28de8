#include "engine/render/ground_tiles.h"

#include <algorithm>
#include <array>

namespace engine {

GroundTiles::GroundTiles(const Heightfield& g, int tile_cells, int stride) {
    if (!g.valid() || stride < 2 || stride > k_max_stride || tile_cells < stride ||
        tile_cells > k_max_tile_cells || tile_cells % stride != 0) {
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
    // Coarse cells every stride samples from the tile's corner, the last
    // one each way narrower where the tile is not a whole number of them,
    // as build_heightfield keeps every stride-th sample and the last.
    const int s = stride_;
    for (int j0 = t.z0; j0 < t.z1; j0 += s) {
        const int j1 = std::min(j0 + s, t.z1);
        for (int i0 = t.x0; i0 < t.x1; i0 += s) {
            const int i1 = std::min(i0 + s, t.x1);
            // An edge on the tile's side that meets a fine neighbour keeps
            // every sample on it.
            const bool south = j0 == t.z0 && (full_sides & k_south) != 0;
            const bool north = j1 == t.z1 && (full_sides & k_north) != 0;
            const bool west = i0 == t.x0 && (full_sides & k_west) != 0;
            const bool east = i1 == t.x1 && (full_sides & k_east) != 0;
            coarse_cell(i0, j0, i1, j1, south, east, north, west, out);
        }
    }
}

void GroundTiles::coarse_cell(int i0, int j0, int i1, int j1, bool south, bool east, bool north,
                              bool west, std::vector<std::uint32_t>& out) const {
    const bool narrow_x = i1 - i0 == 1;  // no sample between its west and east edges
    const bool narrow_z = j1 - j0 == 1;
    if (!(south || north || west || east) || (narrow_x && narrow_z)) {
        const std::uint32_t a = vertex(i0, j0);
        const std::uint32_t c = vertex(i1, j1);
        triangle(a, vertex(i1, j0), c, out);
        triangle(a, c, vertex(i0, j1), out);
        return;
    }
    if (narrow_x || narrow_z) {
        // One cell wide: its short edges hold no samples between their
        // ends, so the two long edges are zipped together, each with the
        // samples it keeps, in order along them.
        std::array<std::uint32_t, k_max_stride + 1> one{};
        std::array<std::uint32_t, k_max_stride + 1> other{};
        std::size_t n1 = 0;
        std::size_t n2 = 0;
        if (narrow_x) {
            for (int j = j0; j <= j1; ++j) {
                if (west || j == j0 || j == j1) {
                    one[n1++] = vertex(i0, j);
                }
                if (east || j == j0 || j == j1) {
                    other[n2++] = vertex(i1, j);
                }
            }
        } else {
            for (int i = i0; i <= i1; ++i) {
                if (south || i == i0 || i == i1) {
                    one[n1++] = vertex(i, j0);
                }
                if (north || i == i0 || i == i1) {
                    other[n2++] = vertex(i, j1);
                }
            }
        }
        // Along the long side, sample k of either edge lies k / (n - 1)
        // of the way: advance whichever edge's next sample comes first.
        std::size_t a = 0;
        std::size_t b = 0;
        while (a + 1 < n1 || b + 1 < n2) {
            const bool step_one =
                b + 1 == n2 || (a + 1 < n1 && (a + 1) * (n2 - 1) <= (b + 1) * (n1 - 1));
            if (step_one) {
                triangle(one[a], other[b], one[a + 1], out);
                ++a;
            } else {
                triangle(one[a], other[b], other[b + 1], out);
                ++b;
            }
        }
        return;
    }
    // A fan round a sample inside the cell over its outline.
    const std::uint32_t middle = vertex(i0 + (i1 - i0) / 2, j0 + (j1 - j0) / 2);
    std::array<std::uint32_t, 4 * k_max_stride> ring{};
    std::size_t n = 0;
    for (int i = i0; i < i1; i += south ? 1 : i1 - i0) {
        ring[n++] = vertex(i, j0);
    }
    for (int j = j0; j < j1; j += east ? 1 : j1 - j0) {
        ring[n++] = vertex(i1, j);
    }
    for (int i = i1; i > i0; i -= north ? 1 : i1 - i0) {
        ring[n++] = vertex(i, j1);
    }
    for (int j = j1; j > j0; j -= west ? 1 : j1 - j0) {
        ring[n++] = vertex(i0, j);
    }
    for (std::size_t k = 0; k < n; ++k) {
        triangle(middle, ring[k], ring[(k + 1) % n], out);
    }
}

void GroundTiles::append_flat(const Tile& t, const std::array<Side, 4>& sides,
                              std::vector<std::uint32_t>& out) const {
    if (t.x1 - t.x0 < 2 || t.z1 - t.z0 < 2) {
        // No sample inside to fan round: the coarse cut keeps as much.
        append_coarse(
            t,
            (sides[0] == Side::every ? k_south : 0u) | (sides[1] == Side::every ? k_east : 0u) |
                (sides[2] == Side::every ? k_north : 0u) | (sides[3] == Side::every ? k_west : 0u),
            out);
        return;
    }
    if (std::all_of(sides.begin(), sides.end(), [](Side s) { return s == Side::corners; })) {
        const std::uint32_t a = vertex(t.x0, t.z0);
        const std::uint32_t c = vertex(t.x1, t.z1);
        triangle(a, vertex(t.x1, t.z0), c, out);
        triangle(a, c, vertex(t.x0, t.z1), out);
        return;
    }
    // The samples a side keeps from `lo` up to (not including) `hi`: the
    // coarse ones lie every stride from the tile's corner, as its coarse
    // cells' corners do.
    const int stride = stride_;
    const auto kept = [stride](Side side, int lo, int hi, int at) {
        switch (side) {
            case Side::every:
                return true;
            case Side::coarse:
                return (at - lo) % stride == 0;
            case Side::corners:
                break;
        }
        return at == lo || at == hi;
    };
    // The last tile of a row can be half again as wide as the others.
    std::array<std::uint32_t, 4 * (k_max_tile_cells + k_max_tile_cells / 2)> ring{};
    std::size_t n = 0;
    for (int i = t.x0; i < t.x1; ++i) {
        if (kept(sides[0], t.x0, t.x1, i)) {
            ring[n++] = vertex(i, t.z0);
        }
    }
    for (int j = t.z0; j < t.z1; ++j) {
        if (kept(sides[1], t.z0, t.z1, j)) {
            ring[n++] = vertex(t.x1, j);
        }
    }
    for (int i = t.x1; i > t.x0; --i) {
        if (i == t.x1 || kept(sides[2], t.x0, t.x1, i)) {
            ring[n++] = vertex(i, t.z1);
        }
    }
    for (int j = t.z1; j > t.z0; --j) {
        if (j == t.z1 || kept(sides[3], t.z0, t.z1, j)) {
            ring[n++] = vertex(t.x0, j);
        }
    }
    // A fan round a sample inside the tile: every tile is two cells or
    // more a side.
    const std::uint32_t middle = vertex(t.x0 + (t.x1 - t.x0) / 2, t.z0 + (t.z1 - t.z0) / 2);
    for (std::size_t k = 0; k < n; ++k) {
        triangle(middle, ring[k], ring[(k + 1) % n], out);
    }
}

}  // namespace engine
