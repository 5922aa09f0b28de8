#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr int k_round_segments = 32;  // around a sphere, cylinder or capsule, at detail 0
constexpr int k_sphere_rings = 16;    // pole to pole, at detail 0
constexpr int k_plane_cells = 24;     // along each side of the plane
// Detail thresholds: 4 segments miss the circle by 29 % of its radius, 8
// by 7.6 %, 16 by 1.9 %, so each holds its outline within one pixel of the
// true circle up to this radius on the screen (1 / 0.293, 1 / 0.0761,
// 1 / 0.0192). One pixel rather than three quarters: the outline's error is
// its edge's antialiasing, and round parts were the largest share of the
// window thread's triangles.
constexpr float k_tiny_radius_px = 3.4f;
constexpr float k_coarse_radius_px = 13.1f;
constexpr float k_medium_radius_px = 52.0f;

// Returns the new vertex's index, which is its place in the list; cap and the grid builders rely
// on successive calls giving successive indices.
std::uint32_t add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back(MeshVertex{p, n, uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// The corners must go round the outline in order, either way. The quad is split along a-c, so
// corners given crosswise would make overlapping triangles instead of a filled face.
void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Builders stay simple about corner order; this makes every triangle face
// along its vertices' normals, which is the one rule the renderer needs.
void orient(MeshData& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The sum of the three normals stands for the outward side, as a smooth surface has a
        // different normal at each corner. Swapping two corners reverses the facing without
        // touching the vertices. A triangle of no area gives 0 and is left alone.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(m.indices[t + 1], m.indices[t + 2]);
        }
    }
}

// Each face gets four vertices of its own, 24 in all, because a shared corner could hold just one
// normal and the edges would look rounded.
MeshData box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // The first axis must not be parallel to the normal, or this product would be zero and the
        // face would collapse; hence x for the top and bottom and y for the sides. On the sides
        // the first texture coordinate therefore runs upwards.
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const std::uint32_t a = add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
        const std::uint32_t b = add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
        const std::uint32_t cc = add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
        const std::uint32_t d = add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
        quad(m, a, b, cc, d);
    }
    return m;
}

MeshData plane(int n) {
    MeshData m;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            add(m, {u - 0.5f, 0.0f, v - 0.5f}, {0, 1, 0}, {u, v});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [n](int x, int y) {
                return static_cast<std::uint32_t>(y * (n + 1) + x);
            };
            quad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return m;
}

// A surface of revolution about y: rings of (radius, height, normal) from
// top to bottom, each ring its own vertex loop so seams keep their normals.
struct Ring {
    float radius;
    float y;
    float normal_radial;
    float normal_y;
    float v;
};

// sin(pi) is not quite 0 in floats: a pole's ring is well under this.
bool is_pole(const Ring& r) {
    constexpr float k_pole_radius = 1e-5f;
    return std::abs(r.radius) < k_pole_radius;
}

void revolve(MeshData& m, const std::vector<Ring>& rings, int s) {
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rings) {
        for (int i = 0; i <= s; ++i) {
            const float a =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(s);
            const float cx = std::sin(a);
            const float cz = std::cos(a);
            add(m, {cx * r.radius, r.y, cz * r.radius},
                glm::normalize(glm::vec3(cx * r.normal_radial, r.normal_y, cz * r.normal_radial)),
                {static_cast<float>(i) / static_cast<float>(s), r.v});
        }
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int i = 0; i < s; ++i) {
            const auto at = [&](std::size_t ring, int seg) {
                return base + static_cast<std::uint32_t>(ring * static_cast<std::size_t>(s + 1) +
                                                         static_cast<std::size_t>(seg));
            };
            // At a pole a ring is one point: of the band's quad only the
            // triangle with a side on the other ring has any area, and the
            // driver's vertex work on the other one is wasted.
            const std::uint32_t a = at(k, i);
            const std::uint32_t b = at(k, i + 1);
            const std::uint32_t c = at(k + 1, i + 1);
            const std::uint32_t d = at(k + 1, i);
            if (!is_pole(rings[k])) {
                m.indices.insert(m.indices.end(), {a, b, c});
            }
            if (!is_pole(rings[k + 1])) {
                m.indices.insert(m.indices.end(), {a, c, d});
            }
        }
    }
}

// A disc of radius 0.5 as a fan. It has its own rim vertices with a vertical normal, so the edge
// against the cylinder's side stays sharp.
void cap(MeshData& m, float y, float ny, int s) {
    const std::uint32_t centre = add(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= s; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(s);
        add(m, {std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, {0, ny, 0},
            {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (int i = 0; i < s; ++i) {
        // The rim starts right after the centre, at centre + 1, and its last vertex repeats the
        // first, so the final triangle needs no wrap: with s = 8 it uses centre + 8 and centre +
        // 9.
        m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(i),
                                           centre + 2 + static_cast<std::uint32_t>(i)});
    }
}

// Half a sphere of radius 0.5 centred at y = centre_y, the top (+1) or the bottom (-1).
void hemisphere(std::vector<Ring>& rings, float centre_y, float side, float v0, float v1, int n) {
    for (int k = 0; k <= n; ++k) {
        // Top half runs pole to equator, the bottom equator to pole.
        const float t = static_cast<float>(k) / static_cast<float>(n);
        // The angle is measured from the +y pole: 0 to 90 degrees for the top, 90 to 180 for the
        // bottom. Both halves thus run downwards, the order revolve joins them in.
        const float phi = side > 0 ? t * std::numbers::pi_v<float> * 0.5f
                                   : (1.0f + t) * std::numbers::pi_v<float> * 0.5f;
        const float sy = std::cos(phi);
        const float sr = std::sin(phi);
        rings.push_back(Ring{sr * 0.5f, centre_y + sy * 0.5f, sr, sy, v0 + (v1 - v0) * t});
    }
}

MeshData sphere(int segments, int ring_count) {
    MeshData m;
    std::vector<Ring> rings;
    for (int k = 0; k <= ring_count; ++k) {
        const float phi =
            std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(ring_count);
        rings.push_back(Ring{std::sin(phi) * 0.5f, std::cos(phi) * 0.5f, std::sin(phi),
                             std::cos(phi),
                             static_cast<float>(k) / static_cast<float>(ring_count)});
    }
    revolve(m, rings, segments);
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    revolve(m, {Ring{0.5f, 0.5f, 1, 0, 0}, Ring{0.5f, -0.5f, 1, 0, 1}}, segments);
    cap(m, 0.5f, 1.0f, segments);
    cap(m, -0.5f, -1.0f, segments);
    return m;
}

MeshData capsule(int segments, int ring_count) {
    MeshData m;
    std::vector<Ring> rings;
    hemisphere(rings, 0.5f, 1.0f, 0.0f, 0.25f, ring_count / 2);
    // The top half ends at y = 0.5 and this one begins at y = -0.5 with the same radius, so
    // revolve's quads between those two rings form the straight side, with v from 0.25 to 0.75.
    hemisphere(rings, -0.5f, -1.0f, 0.75f, 1.0f, ring_count / 2);
    revolve(m, rings, segments);
    return m;
}

}  // namespace

int detail_for_radius(float radius_pixels) {
    if (radius_pixels <= k_tiny_radius_px) {
        return 3;
    }
    if (radius_pixels <= k_coarse_radius_px) {
        return 2;
    }
    return radius_pixels <= k_medium_radius_px ? 1 : 0;
}

MeshData build_primitive(MeshShape shape, int detail) {
    const int level = std::clamp(detail, 0, k_detail_levels - 1);
    const int segments = k_round_segments >> level;
    const int rings = k_sphere_rings >> level;
    MeshData m;
    switch (shape) {
        case MeshShape::box:
            m = box();
            break;
        case MeshShape::plane:
            m = plane(level == 0 ? k_plane_cells : 1);
            break;
        case MeshShape::sphere:
            m = sphere(segments, rings);
            break;
        case MeshShape::cylinder:
            m = cylinder(segments);
            break;
        case MeshShape::capsule:
            m = capsule(segments, rings);
            break;
        case MeshShape::heightfield:
            break;  // needs its grid: build_heightfield
    }
    orient(m);
    return m;
}

MeshData build_heightfield(const Heightfield& f, int stride) {
    MeshData m;
    // The code below divides by cell_size and by one less than each side's sample count, so
    // unusable grids must be turned away here.
    if (!f.valid()) {
        return m;
    }
    // Every stride-th sample along each side, and always the last one, so
    // a coarse grid covers exactly the ground the full one does.
    const auto samples = [stride](int count) {
        std::vector<int> at;
        // Stopping before the last sample keeps it from being added twice: 10 samples at stride 4
        // give 0, 4, 8, 9, and 9 samples give 0, 4, 8. A stride below 1 counts as 1, or the loop
        // would not end.
        for (int i = 0; i < count - 1; i += std::max(stride, 1)) {
            at.push_back(i);
        }
        at.push_back(count - 1);
        return at;
    };
    const std::vector<int> cols = samples(f.columns);
    const std::vector<int> rows = samples(f.rows);
    m.vertices.reserve(cols.size() * rows.size());
    for (const int j : rows) {
        for (const int i : cols) {
            // Central differences, one-sided at the border.
            const int il = i > 0 ? i - 1 : i;
            const int ir = i + 1 < f.columns ? i + 1 : i;
            const int jd = j > 0 ? j - 1 : j;
            const int ju = j + 1 < f.rows ? j + 1 : j;
            // Neighbours come from the full grid, not the strided one, so a vertex has the same
            // normal at every stride. Heights 1.0 and 1.4 on either side with cells of 0.5 give
            // 0.4 / (2 * 0.5) = 0.4; at a border the divisor is one cell.
            const float dx =
                (f.at(ir, j) - f.at(il, j)) / (static_cast<float>(ir - il) * f.cell_size);
            const float dz =
                (f.at(i, ju) - f.at(i, jd)) / (static_cast<float>(ju - jd) * f.cell_size);
            add(m,
                {static_cast<float>(i) * f.cell_size, f.at(i, j),
                 static_cast<float>(j) * f.cell_size},
                glm::normalize(glm::vec3(-dx, 1.0f, -dz)),
                {static_cast<float>(i) / static_cast<float>(f.columns - 1),
                 static_cast<float>(j) / static_cast<float>(f.rows - 1)});
        }
    }
    // Rows in the vertex list are as long as the kept columns, not f.columns.
    const std::size_t width = cols.size();
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        for (std::size_t i = 0; i + 1 < width; ++i) {
            const auto at = [width](std::size_t x, std::size_t y) {
                return static_cast<std::uint32_t>(y * width + x);
            };
            quad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    orient(m);
    return m;
}

}  // namespace engine
