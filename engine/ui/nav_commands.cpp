#include "engine/ui/nav_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Reading order: rows first (centres within half a control's height count as
// one row), then left to right.
bool reads_before(const Rect& a, const Rect& b) {
    // Heights 40 and 60 give a tolerance of 20, so centres 15 apart share a row. The tolerance
    // makes the order non-transitive: it suits comparing pairs in a scan, not std::sort.
    const float row = std::max(1.0f, std::min(a.height, b.height) * 0.5f);
    if (std::abs(a.center_y() - b.center_y()) > row) {
        return a.center_y() < b.center_y();
    }
    return a.center_x() < b.center_x();
}

}  // namespace

int nav_pick(std::span<const Rect> rects, int from, NavMove move) {
    const int n = static_cast<int>(rects.size());
    if (n == 0) {
        return -1;
    }
    // An index outside the list counts as no focus, whatever the move; a valid one with no move
    // stays put.
    if (from < 0 || from >= n || move == NavMove::none) {
        if (from >= 0 && from < n) {
            return from;
        }
        // The biggest control is the screen's main action (Play, Accept);
        // among equals, the first in reading order.
        int first = 0;
        for (int i = 1; i < n; ++i) {
            const Rect& r = rects[static_cast<std::size_t>(i)];
            const Rect& f = rects[static_cast<std::size_t>(first)];
            const float ra = r.width * r.height;
            const float fa = f.width * f.height;
            // Areas within 1% count as equal, so rounding does not decide: against 10000, an area
            // of 10050 wins only if it reads first, while 10200 wins outright.
            if (ra > fa * 1.01f || (ra >= fa * 0.99f && reads_before(r, f))) {
                first = i;
            }
        }
        return first;
    }
    if (move == NavMove::next) {
        return (from + 1) % n;
    }
    if (move == NavMove::previous) {
        // Adding n keeps the remainder from going negative: from 0 of 3 gives 2.
        return (from + n - 1) % n;
    }
    const Rect& f = rects[static_cast<std::size_t>(from)];
    float dx = 0.0f;
    float dy = 0.0f;
    switch (move) {
        case NavMove::up:
            dy = -1.0f;
            break;
        case NavMove::down:
            dy = 1.0f;
            break;
        case NavMove::left:
            dx = -1.0f;
            break;
        default:
            dx = 1.0f;
            break;
    }
    int best = -1;
    float best_score = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        if (i == from) {
            continue;
        }
        const Rect& r = rects[static_cast<std::size_t>(i)];
        const float ox = r.center_x() - f.center_x();
        const float oy = r.center_y() - f.center_y();
        // Distance along the arrow's direction. Controls behind, or level to within half a pixel,
        // are no candidates.
        const float along = ox * dx + oy * dy;
        if (along <= 0.5f) {
            continue;
        }
        // Distance off the arrow's line. Moving down, a control 100 below in line scores 100,
        // while one 60 below and 30 aside scores 60 + 2 * 30 = 120 and loses.
        const float across = std::abs(ox * dy - oy * dx);
        // Sideways distance counts double, so the control in line wins over a
        // nearer diagonal one.
        const float score = along + 2.0f * across;
        if (score < best_score) {
            best_score = score;
            best = i;
        }
    }
    if (best >= 0) {
        return best;
    }
    // Wrap: the control farthest the other way, nearest in line.
    float best_along = 0.0f;
    // Here a higher score wins: 200 back in line (200) beats 220 back and 60 aside (190). Scores
    // can be negative, so the first candidate is taken whatever its score.
    for (int i = 0; i < n; ++i) {
        const Rect& r = rects[static_cast<std::size_t>(i)];
        const float ox = r.center_x() - f.center_x();
        const float oy = r.center_y() - f.center_y();
        const float back = -(ox * dx + oy * dy);
        const float across = std::abs(ox * dy - oy * dx);
        const float score = back - 0.5f * across;
        if (i != from && back > 0.5f && (best < 0 || score > best_along)) {
            best_along = score;
            best = i;
        }
    }
    // With nothing on either side, as for up in a single row, the focus stays.
    return best >= 0 ? best : from;
}

}  // namespace engine
