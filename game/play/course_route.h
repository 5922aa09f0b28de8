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

    // Where `position` lies on the line. The point to head for is the first
    // one at least `min_ahead` metres further along (checkpoints set close
    // together round a slalom would swing a pointer from side to side), or
    // the finish.
    Fix locate(glm::vec3 position, float min_ahead) const;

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

  private:
    std::vector<glm::vec2> points_;
    std::vector<float> cumulative_;  // distance from the start to each point
};

}  // namespace game
