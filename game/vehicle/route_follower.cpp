/*
 * Moves the pilot's target index along a route and finds the point a given distance ahead on it.
 * Distances are measured in the x-z plane, so height differences do not count.
 */
#include "game/vehicle/route_follower.h"

namespace game {

void RouteFollower::advance(glm::vec3 position, float reach_radius) {
    const int last = static_cast<int>(route_.size()) - 1;
    while (target_ <= last) {
        const glm::vec3 p = route_[static_cast<std::size_t>(target_)];
        const glm::vec2 to(p.x - position.x, p.z - position.z);
        bool passed = glm::length(to) < reach_radius;
        if (!passed && target_ < last) {
            const glm::vec3 q = route_[static_cast<std::size_t>(target_ + 1)];
            const glm::vec2 leg(q.x - p.x, q.z - p.z);
            // The dot product is positive once the vehicle is past the point in the direction of
            // the next leg. With a reach_radius of 5, a vehicle beyond the point passes it at 12
            // metres but not at 16.
            passed = glm::dot(-to, leg) > 0.0f && glm::length(to) < 3.0f * reach_radius;
        }
        if (!passed) {
            break;
        }
        if (target_ == last) {
            arrived_ = true;
            break;
        }
        ++target_;
    }
}

glm::vec3 RouteFollower::look_point(glm::vec3 position, float distance) const {
    const std::size_t n = route_.size();
    if (n == 0) {
        return position;
    }
    std::size_t i = static_cast<std::size_t>(std::max(0, target_));
    // Before the first point there is no earlier one, so the leg starts at the vehicle itself.
    const glm::vec3 from = i == 0 ? position : route_[std::min(i, n) - 1];
    const glm::vec3 to = route_[std::min(i, n - 1)];
    const glm::vec2 seg(to.x - from.x, to.z - from.z);
    const float seg_len = glm::length(seg);
    glm::vec3 here = position;
    if (seg_len > 0.01f) {
        const glm::vec2 dir = seg / seg_len;
        const float along = std::clamp(
            glm::dot(glm::vec2(position.x - from.x, position.z - from.z), dir), 0.0f, seg_len);
        here = from + glm::vec3(dir.x, 0.0f, dir.y) * along;
    }
    float left = distance;
    while (true) {
        const glm::vec3 next = route_[std::min(i, n - 1)];
        const float d = glm::length(glm::vec2(next.x - here.x, next.z - here.z));
        // With 10 metres to go and the next point 4 away, 6 are left for the following leg.
        if (d >= left || i + 1 >= n) {
            return d < 0.001f ? next : here + (next - here) * std::min(1.0f, left / d);
        }
        left -= d;
        here = next;
        ++i;
    }
}

}  // namespace game
