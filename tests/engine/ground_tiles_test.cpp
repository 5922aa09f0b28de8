// Level ground cut into tiles drawn fine, coarse or flat: any mix must cover the
// grid exactly once, face up, and meet at shared vertices (a T-junction is
// where the rasteriser opens cracks), and a fine tile must be the full
// grid's own triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/render/ground_tiles.h"
#include "engine/render/mesh_data.h"

namespace {

engine::Heightfield level_grid(int columns, int rows) {
    engine::Heightfield g;
    g.columns = columns;
    g.rows = rows;
    g.cell_size = 0.4f;
    g.heights.assign(static_cast<std::size_t>(columns * rows), 0.25f);
    return g;
}

enum Kind { flat, coarse, fine };

// The tiles in the given cuts, each side meeting its neighbour as the
// renderer has them meet.
std::vector<std::uint32_t> draw(const engine::GroundTiles& t, const std::vector<Kind>& kinds) {
    using engine::GroundTiles;
    std::vector<std::uint32_t> out;
    const auto kind_at = [&](int x, int z) {
        return x >= 0 && z >= 0 && x < t.columns() && z < t.rows()
                   ? kinds[static_cast<std::size_t>(z * t.columns() + x)]
                   : flat;
    };
    const auto side = [&](int x, int z) {
        const Kind k = kind_at(x, z);
        return k == fine     ? GroundTiles::Side::every
               : k == coarse ? GroundTiles::Side::coarse
                             : GroundTiles::Side::corners;
    };
    for (int z = 0; z < t.rows(); ++z) {
        for (int x = 0; x < t.columns(); ++x) {
            const auto& tile = t.tiles()[static_cast<std::size_t>(z * t.columns() + x)];
            switch (kind_at(x, z)) {
                case fine:
                    t.append_fine(tile, out);
                    break;
                case coarse:
                    t.append_coarse(tile,
                                    (kind_at(x, z - 1) == fine ? GroundTiles::k_south : 0u) |
                                        (kind_at(x + 1, z) == fine ? GroundTiles::k_east : 0u) |
                                        (kind_at(x, z + 1) == fine ? GroundTiles::k_north : 0u) |
                                        (kind_at(x - 1, z) == fine ? GroundTiles::k_west : 0u),
                                    out);
                    break;
                case flat:
                    t.append_flat(tile,
                                  {side(x, z - 1), side(x + 1, z), side(x, z + 1), side(x - 1, z)},
                                  out);
                    break;
            }
        }
    }
    return out;
}

// Checks that the triangles tile the grid: each faces up, their areas add
// up to the grid's, and every edge is shared by two triangles except those
// on the grid's outline, which have one. A T-junction leaves a long edge
// and its pieces with one triangle each inside the grid.
void expect_watertight(const engine::Heightfield& g, const std::vector<std::uint32_t>& idx,
                       const char* what) {
    ASSERT_EQ(idx.size() % 3, 0u) << what;
    const auto ij = [&g](std::uint32_t v) {
        return std::pair<long, long>(v % static_cast<std::uint32_t>(g.columns),
                                     v / static_cast<std::uint32_t>(g.columns));
    };
    long twice_area = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const auto [ax, az] = ij(idx[t]);
        const auto [bx, bz] = ij(idx[t + 1]);
        const auto [cx, cz] = ij(idx[t + 2]);
        // y of cross(b - a, c - a): up-facing, the renderer's one rule.
        const long cross_y = (bz - az) * (cx - ax) - (bx - ax) * (cz - az);
        ASSERT_GT(cross_y, 0) << what << ": triangle " << t / 3 << " faces down or is empty";
        twice_area += cross_y;
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t p = idx[t + static_cast<std::size_t>(e)];
            const std::uint32_t q = idx[t + static_cast<std::size_t>((e + 1) % 3)];
            ++edges[{std::min(p, q), std::max(p, q)}];
        }
    }
    EXPECT_EQ(twice_area, 2L * (g.columns - 1) * (g.rows - 1)) << what;
    for (const auto& [edge, count] : edges) {
        const auto [px, pz] = ij(edge.first);
        const auto [qx, qz] = ij(edge.second);
        const bool outline = (px == qx && (px == 0 || px == g.columns - 1)) ||
                             (pz == qz && (pz == 0 || pz == g.rows - 1));
        ASSERT_EQ(count, outline ? 1 : 2)
            << what << ": edge (" << px << ", " << pz << ") - (" << qx << ", " << qz << ")";
    }
}

using Triangle = std::array<std::uint32_t, 3>;

// A triangle's corners from its smallest index on, keeping its winding.
Triangle canonical(const std::uint32_t* t) {
    const int first = static_cast<int>(std::min_element(t, t + 3) - t);
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}

TEST(GroundTiles, AnyMixOfFineAndCoarseTilesCoversTheGridWithoutTJunctions) {
    struct Case {
        int columns;
        int rows;
        const char* what;
    };
    const Case cases[] = {
        {31, 161, "a snow strip, 12 m by 64 m"},
        {17, 17, "one tile"},
        {38, 23, "tiles with a remainder narrower than a coarse cell"},
        {26, 42, "remainders of one cell each way"},
        {41, 9, "rows of tiles half a tile deep"},
    };
    for (const Case& c : cases) {
        const engine::Heightfield g = level_grid(c.columns, c.rows);
        const engine::GroundTiles tiles(g, 16, 4);
        ASSERT_FALSE(tiles.empty()) << c.what;
        const std::size_t n = tiles.tiles().size();
        // Each cut alone, a checkerboard of two, and seeded random mixes
        // of all three.
        std::vector<std::vector<Kind>> mixes = {
            std::vector<Kind>(n, flat), std::vector<Kind>(n, coarse), std::vector<Kind>(n, fine)};
        std::vector<Kind> checker(n);
        for (std::size_t k = 0; k < n; ++k) {
            checker[k] = (k % static_cast<std::size_t>(tiles.columns()) +
                          k / static_cast<std::size_t>(tiles.columns())) %
                                     2 ==
                                 0
                             ? fine
                             : flat;
        }
        mixes.push_back(checker);
        std::uint32_t state = 12345u;
        for (int m = 0; m < 8; ++m) {
            std::vector<Kind> mix(n);
            for (std::size_t k = 0; k < n; ++k) {
                state = state * 1664525u + 1013904223u;
                mix[k] = static_cast<Kind>((state >> 16) % 3);
            }
            mixes.push_back(mix);
        }
        for (const std::vector<Kind>& mix : mixes) {
            expect_watertight(g, draw(tiles, mix), c.what);
        }
        // Fewer triangles is the point of it: flat under coarse under fine.
        EXPECT_EQ(draw(tiles, mixes[0]).size(), 3 * 2 * n) << c.what;
        EXPECT_LT(draw(tiles, mixes[1]).size() * 4, draw(tiles, mixes[2]).size()) << c.what;
    }
}

TEST(GroundTiles, FineTilesAreTheFullGridsOwnTriangles) {
    const engine::Heightfield g = level_grid(31, 161);
    const engine::GroundTiles tiles(g, 16, 4);
    const std::vector<std::uint32_t> fine =
        draw(tiles, std::vector<Kind>(tiles.tiles().size(), Kind::fine));
    const engine::MeshData full = engine::build_heightfield(g);
    ASSERT_EQ(fine.size(), full.indices.size());
    std::multiset<Triangle> want;
    std::multiset<Triangle> got;
    for (std::size_t t = 0; t < fine.size(); t += 3) {
        want.insert(canonical(&full.indices[t]));
        got.insert(canonical(&fine[t]));
    }
    EXPECT_EQ(got, want);
}

TEST(GroundTiles, TilesKnowWhereTheyLieInTheGridAndItsTexture) {
    const engine::Heightfield g = level_grid(31, 161);  // 30 x 160 cells
    const engine::GroundTiles tiles(g, 16, 4);
    // 30 cells across make one tile and a remainder of 14, which is more
    // than half a tile: two tiles; 160 rows make ten.
    ASSERT_EQ(tiles.columns(), 2);
    ASSERT_EQ(tiles.rows(), 10);
    const engine::GroundTiles::Tile& last = tiles.tiles().back();
    EXPECT_EQ(last.x0, 16);
    EXPECT_EQ(last.x1, 30);
    EXPECT_EQ(last.z0, 144);
    EXPECT_EQ(last.z1, 160);
    EXPECT_FLOAT_EQ(last.uv_min.x, 16.0f / 30.0f);
    EXPECT_FLOAT_EQ(last.uv_max.y, 1.0f);
    EXPECT_FLOAT_EQ(last.local_centre.x, 23.0f * 0.4f);
    EXPECT_FLOAT_EQ(last.local_centre.y, 0.25f);
    // Its sphere holds its corners.
    EXPECT_GE(last.local_radius + 1e-4f, glm::length(glm::vec2(7.0f * 0.4f, 8.0f * 0.4f)));

    EXPECT_TRUE(engine::GroundTiles(engine::Heightfield{}, 16, 4).empty());
    EXPECT_TRUE(engine::GroundTiles(g, 16, 1).empty()) << "a stride that keeps every sample";
    EXPECT_TRUE(engine::GroundTiles(g, 10, 4).empty()) << "tiles not whole coarse cells";
    EXPECT_TRUE(engine::GroundTiles(g, 64, 4).empty())
        << "tiles wider than a flat one's outline holds";
}

}  // namespace
