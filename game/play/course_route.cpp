/*
 * Projects a position onto a polyline in the ground plane and answers from it how far along it
 * lies, which point comes next and which way the line runs. The constructor fills two parallel
 * arrays that the queries read. Both forms of locate() find the nearest segment through nearest(),
 * then finish() turns the distance along into a Fix; heading_ahead() takes such a distance back to
 * points through point_along(). The queries change nothing in the route: what is remembered
 * between calls lives in the caller's Cursor.
 */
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
        // Runs before the push below, so points_.back() is still the previous point. Points (0,0),
        // (3,4), (3,10) give 0, 5, 11; a repeated point repeats its distance.
        cumulative_.push_back(
            points_.empty() ? 0.0f : cumulative_.back() + glm::distance(points_.back(), flat));
        points_.push_back(flat);
    }
}

float CourseRoute::segment_distance2(std::size_t i, glm::vec2 p, float& t) const {
    const glm::vec2 a = points_[i];
    const glm::vec2 ab = points_[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Two equal points make a segment of no length; t = 0 then avoids dividing by zero. The clamp
    // makes a position beyond an end measure to that end.
    t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::dot(p - (a + ab * t), p - (a + ab * t));
}

std::size_t CourseRoute::nearest(std::size_t first, std::size_t last, glm::vec2 p, float& best,
                                 float& along) const {
    best = std::numeric_limits<float>::max();
    std::size_t found = first;
    for (std::size_t i = first; i < last; ++i) {
        float t = 0.0f;
        const float d2 = segment_distance2(i, p, t);
        // A NaN distance fails this test, so for a NaN position `along` keeps the 0 its caller
        // set.
        if (d2 <= best) {
            best = d2;
            found = i;
            along = cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * t;
        }
    }
    return found;
}

CourseRoute::Fix CourseRoute::finish(float along, float min_ahead) const {
    Fix fix;
    fix.along = along;
    // A route whose points all coincide has length 0 and counts as finished.
    fix.fraction = length() > 0.0f ? std::clamp(fix.along / length(), 0.0f, 1.0f) : 1.0f;
    // The distances from the start never fall, so the first point far
    // enough ahead is found by halving.
    const float wanted = fix.along + min_ahead;
    // Needs at least two points, which locate() checks first. The search skips the start, so that
    // is never the point to head for. With distances 0, 5, 11 and along 3, a min_ahead of 2 gives
    // index 1 and one of 4 gives index 2.
    const auto ahead = std::isnan(wanted)
                           ? cumulative_.end()
                           : std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), wanted);
    fix.next = ahead == cumulative_.end() ? points_.size() - 1
                                          : static_cast<std::size_t>(ahead - cumulative_.begin());
    return fix;
}

CourseRoute::Fix CourseRoute::locate(glm::vec3 position, float min_ahead) const {
    if (empty()) {
        return Fix{};
    }
    float best = 0.0f;
    float along = 0.0f;
    nearest(0, points_.size() - 1, glm::vec2(position.x, position.z), best, along);
    return finish(along, min_ahead);
}

CourseRoute::Fix CourseRoute::locate(glm::vec3 position, float min_ahead, Cursor& cursor) const {
    if (empty()) {
        cursor.valid = false;
        return Fix{};
    }
    const glm::vec2 p(position.x, position.z);
    const std::size_t segments = points_.size() - 1;
    float best = 0.0f;
    float along = 0.0f;
    // The bound on `last` keeps the window's indices inside points_.
    if (cursor.valid && cursor.last <= segments) {
        nearest(cursor.first, cursor.last, p, best, along);
        // Rounding in the squared distances is far below this margin, so a
        // segment outside the window that passes the test is truly farther
        // and cannot tie.
        const double moved = glm::distance(glm::dvec2(p), glm::dvec2(cursor.origin));
        const double margin = 0.01 + 1e-5 * (std::fabs(double(p.x)) + std::fabs(double(p.y)));
        // If the nearest outside segment was 30 m off and the vehicle has moved 10 m, none can now
        // be nearer than 20 m, so a window answer 4 m away stands.
        if (std::sqrt(double(best)) + margin < cursor.others - moved) {
            return finish(along, min_ahead);
        }
    }
    const std::size_t found = nearest(0, segments, p, best, along);
    cursor.valid = true;
    cursor.origin = p;
    // The index is unsigned, so it is compared before subtracting. Segment 10 of 40 gives the
    // window [8, 15).
    cursor.first = found > k_window_behind ? found - k_window_behind : 0;
    cursor.last = std::min(segments, found + k_window_ahead + 1);
    // Stays infinite when the window covers the whole route, and the test above then passes for
    // any finite position.
    double others = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < segments; ++i) {
        if (i < cursor.first || i >= cursor.last) {
            float t = 0.0f;
            others = std::min(others, double(segment_distance2(i, p, t)));
        }
    }
    cursor.others = std::sqrt(others);
    return finish(along, min_ahead);
}

glm::vec2 CourseRoute::point_along(float metres) const {
    if (points_.empty()) {
        return glm::vec2(0.0f);
    }
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // The first point at or past `metres` ends the leg to interpolate. With distances 0, 5,
        // 11, 8 metres lies halfway along the second leg; a negative value clamps to the start.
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
    return heading_ahead(position, locate(position, 0.0f).along, look_ahead, slack);
}

float CourseRoute::heading_ahead(glm::vec3 position, float along, float look_ahead,
                                 float slack) const {
    if (empty()) {
        return 0.0f;
    }
    const glm::vec2 on = point_along(along);
    const glm::vec2 off = glm::vec2(position.x, position.z) - on;
    const float away = glm::length(off);
    // Only the offset beyond the slack is kept: 10 m off with a slack of 4 puts the eye 6 m from
    // the line. The test also avoids dividing by a zero `away` when the slack is not negative.
    const glm::vec2 eye = away > slack ? on + off * ((away - slack) / away) : on;
    glm::vec2 way = point_along(along + std::max(look_ahead, 0.0f)) - eye;
    // The length is squared, so the limit is half a metre.
    if (glm::dot(way, way) < 0.25f) {
        // At the finish, nothing left to look along: the way of the last leg.
        way = points_.back() - points_[points_.size() - 2];
    }
    // The y of these vectors holds world z, and x goes first so that +z gives 0 and +x gives 90.
    return glm::degrees(std::atan2(way.x, way.y));
}

}  // namespace game
