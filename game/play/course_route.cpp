#include "game/play/course_route.h"

#include <algorithm>
#include <cmath>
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

glm::vec2 CourseRoute::point_along(float metres) const {
    if (points_.empty()) {
        return glm::vec2(0.0f);
    }
    for (std::size_t i = 1; i < points_.size(); ++i) {
        if (cumulative_[i] >= metres) {
            const float leg = cumulative_[i] - cumulative_[i - 1];
            const float t =
                leg > 0.0f ? std::clamp((metres - cumulative_[i - 1]) / leg, 0.0f, 1.0f) : 1.0f;
            return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
        }
    }
    return points_.back();
}

float CourseRoute::heading_ahead(glm::vec3 position, float look_ahead, float slack) const {
    if (empty()) {
        return 0.0f;
    }
    const float along = locate(position, 0.0f).along;
    const glm::vec2 on = point_along(along);
    const glm::vec2 off = glm::vec2(position.x, position.z) - on;
    const float away = glm::length(off);
    const glm::vec2 eye = away > slack ? on + off * ((away - slack) / away) : on;
    glm::vec2 way = point_along(along + std::max(look_ahead, 0.0f)) - eye;
    if (glm::dot(way, way) < 0.25f) {
        // At the finish, nothing left to look along: the way of the last leg.
        way = points_.back() - points_[points_.size() - 2];
    }
    return glm::degrees(std::atan2(way.x, way.y));
}

}  // namespace game
