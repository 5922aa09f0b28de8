#include "game/play/course_route.h"

#include <algorithm>
#include <limits>

namespace game {

CourseRoute::CourseRoute(const std::vector<glm::vec3>& points) {
    points_.reserve(points.size());
    cumulative_.reserve(points.size());
    for (const glm::vec3& p : points) {
        const glm::vec2 flat(p.x, p.z);
        cumulative_.push_back(
            points_.empty() ? 0.0f : cumulative_.back() + glm::distance(points_.back(), flat));
        points_.push_back(flat);
    }
}

CourseRoute::Fix CourseRoute::locate(glm::vec3 position, float min_ahead) const {
    Fix fix;
    if (empty()) {
        return fix;
    }
    const glm::vec2 p(position.x, position.z);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const glm::vec2 a = points_[i];
        const glm::vec2 ab = points_[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d2 = glm::dot(p - (a + ab * t), p - (a + ab * t));
        // Ties go to the later segment: at a checkpoint the way on counts.
        if (d2 <= best) {
            best = d2;
            fix.along = cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * t;
        }
    }
    fix.fraction = length() > 0.0f ? std::clamp(fix.along / length(), 0.0f, 1.0f) : 1.0f;
    fix.next = points_.size() - 1;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        if (cumulative_[i] >= fix.along + min_ahead) {
            fix.next = i;
            break;
        }
    }
    return fix;
}

}  // namespace game
