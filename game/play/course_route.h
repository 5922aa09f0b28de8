#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A level's way from its start through its checkpoints to its finish, as a
// line on the ground (x, z): how far along it a vehicle is, and which
// checkpoint it should head for. Heights are ignored, so a ramp or a lift
// does not count as distance.
class CourseRoute {
  public:
    struct Fix {
        float along = 0.0f;     // metres from the start to the nearest point of the line
        float fraction = 0.0f;  // along / length, 0 ... 1
        std::size_t next = 0;   // index of the point to head for
    };

    CourseRoute() = default;
    // `points` in driving order: the start, the checkpoints, the finish.
    explicit CourseRoute(const std::vector<glm::vec3>& points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const glm::vec2& point(std::size_t i) const { return points_[i]; }
    std::size_t size() const { return points_.size(); }

    // What a caller that asks every frame keeps between its calls, so a
    // call looks only at the few segments around the last answer. It holds
    // where the last whole-line search was made, the segments around its
    // answer, and how far the nearest other segment lay from there: a
    // segment's distance to the vehicle shrinks by at most as much as the
    // vehicle moved since, so while the nearest segment of the window is
    // clearly nearer than any other could have come, the whole line would
    // give the same answer. When it is not (the vehicle drove past the
    // window, or jumped: a recovery, a restart), the whole line is searched
    // again. A cursor belongs to one route; a default one searches anew.
    struct Cursor {
        bool valid = false;
        glm::vec2 origin{0.0f};  // where the last whole-line search stood
        std::size_t first = 0;   // the window's segments, [first, last)
        std::size_t last = 0;
        double others = 0.0;  // from origin to the nearest segment outside the window
    };
    // Segments kept on each side of the answer in a cursor's window.
    static constexpr std::size_t k_window_behind = 2;
    static constexpr std::size_t k_window_ahead = 4;

    // Where `position` lies on the line. The point to head for is the first
    // one at least `min_ahead` metres further along (checkpoints set close
    // together round a slalom would swing a pointer from side to side), or
    // the finish.
    Fix locate(glm::vec3 position, float min_ahead) const;
    // The same answer, to the bit, searching from `cursor` (and updating it).
    Fix locate(glm::vec3 position, float min_ahead, Cursor& cursor) const;

    // The point of the line `metres` from the start, the start or the
    // finish beyond its ends.
    glm::vec2 point_along(float metres) const;

    // Which way the line goes from `position` over the next `look_ahead`
    // metres, as a yaw in degrees (0 along +z, 90 along +x): from the
    // vehicle's place on the line to the point that far along it. Taken
    // from the line and not from the vehicle, it shows where the road turns
    // even from the inside of a bend, where the bend's corner point lies to
    // the other side; a vehicle more than `slack` metres off the line is
    // also steered back by the part of its offset beyond that.
    float heading_ahead(glm::vec3 position, float look_ahead, float slack) const;
    // The same, for a caller that has just located `position` (`along` is
    // its Fix's): no second search of the line.
    float heading_ahead(glm::vec3 position, float along, float look_ahead, float slack) const;

  private:
    // Squared distance from `p` to segment `i` and where along it (0 ... 1)
    // the nearest point lies: the one formula both searches use.
    float segment_distance2(std::size_t i, glm::vec2 p, float& t) const;
    // The nearest segment among [first, last) and where along the route it
    // puts `p`; ties go to the later segment (at a checkpoint the way on
    // counts).
    std::size_t nearest(std::size_t first, std::size_t last, glm::vec2 p, float& best,
                        float& along) const;
    Fix finish(float along, float min_ahead) const;

    std::vector<glm::vec2> points_;
    std::vector<float> cumulative_;  // distance from the start to each point
};

}  // namespace game
