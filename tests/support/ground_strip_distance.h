#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "content/levels/level_catalogue.h"

namespace test {

// How far a point lies from a ground strip's centre line, on the ground
// plane: the tests' own measure of "on the road", kept apart from the
// course builder's so they check it rather than repeat it.
inline float distance_to_strip(glm::vec2 p, const content::GroundStrip& s) {
    const glm::vec2 ab = s.to - s.from;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - s.from, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, s.from + ab * t);
}

}  // namespace test
