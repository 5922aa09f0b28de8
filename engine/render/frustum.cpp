#include "engine/render/frustum.h"

namespace engine {

Frustum::Frustum() {
    planes_.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

Frustum Frustum::from_view_proj(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major): clip = M p, and each bound
    // -w <= c_i <= w reads (row3 +- row_i) . p >= 0.
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    Frustum f;
    for (int i = 0; i < 3; ++i) {
        f.planes_[static_cast<std::size_t>(2 * i)] = w + row(i);
        f.planes_[static_cast<std::size_t>(2 * i + 1)] = w - row(i);
    }
    for (glm::vec4& p : f.planes_) {
        const float len = glm::length(glm::vec3(p));
        // A degenerate plane (a collapsed projection) keeps everything
        // rather than dropping the scene.
        p = len > 0.0f ? p / len : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return f;
}

bool Frustum::intersects_sphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
