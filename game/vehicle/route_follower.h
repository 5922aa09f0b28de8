#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// Following a route of points as a driver does: which point comes next,
// where the line lies some way ahead, and how sharply it bends. The
// autopilot and the key pilot drive by the same one and differ only in what
// they do with it (set the input axes or hold keys) and in what they see of
// the route (the key pilot only what the camera shows).
//
// It keeps no state of its own: it works on the route, the index of the
// point driven toward and the arrived flag its pilot owns (and shows to
// scripts and the inspector under the pilot's names), so a follower is made
// where it is needed, as `RouteFollower{Route, Target, Arrived}`.
class RouteFollower {
  public:
    RouteFollower(const std::vector<glm::vec3>& route, int& target, bool& arrived)
        : route_(route), target_(target), arrived_(arrived) {}

    // Passes the points reached from `position`: a point counts once it lies
    // within `reach_radius`, or once the vehicle is beyond it on the way to
    // the next and within three times that (a wide line through a bend still
    // counts). Reaching the last point sets the arrived flag.
    void advance(glm::vec3 position, float reach_radius);

    // The point `distance` metres along the route ahead of `position`,
    // walked from its projection on the leg it is on; the last point when
    // the route ends sooner.
    glm::vec3 look_point(glm::vec3 position, float distance) const;

    // The sharpest turn, in radians, between legs of the route ahead whose
    // corner the driver takes into account: corners are looked at in order
    // from the point driven toward while `counts(corner, metres_to_it)` holds.
    template <class Counts>
    float sharpest_bend(glm::vec3 position, Counts counts) const;

  private:
    const std::vector<glm::vec3>& route_;
    int& target_;
    bool& arrived_;
};

template <class Counts>
float RouteFollower::sharpest_bend(glm::vec3 position, Counts counts) const {
    float worst = 0.0f;
    const std::size_t n = route_.size();
    glm::vec3 prev = position;
    float travelled = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, target_)); i + 1 < n; ++i) {
        travelled += glm::length(glm::vec2(route_[i].x - prev.x, route_[i].z - prev.z));
        if (!counts(route_[i], travelled)) {
            break;
        }
        const glm::vec2 a(route_[i].x - prev.x, route_[i].z - prev.z);
        const glm::vec2 b(route_[i + 1].x - route_[i].x, route_[i + 1].z - route_[i].z);
        if (glm::length(a) > 0.5f && glm::length(b) > 0.5f) {
            const float c = glm::dot(glm::normalize(a), glm::normalize(b));
            worst = std::max(worst, std::acos(std::clamp(c, -1.0f, 1.0f)));
        }
        prev = route_[i];
    }
    return worst;
}

}  // namespace game
