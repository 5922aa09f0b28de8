#pragma once

#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/life_token.h"
#include "engine/core/pose.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World
// values are derived from the parent chain on request rather than cached:
// hierarchies in this game are shallow and a cache would need invalidation
// on every parent move.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }
    const LifeTokenPtr& life_token() const;

    Transform* parent() const;
    std::size_t child_count() const;
    Transform& child(std::size_t index) const;
    // Re-parents the object. With keep_world the world pose is preserved.
    void set_parent(Transform* parent, bool keep_world = true);

    glm::vec3 local_position{0.0f};
    glm::quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale{1.0f};

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;

    glm::vec3 position() const;
    void set_position(glm::vec3 world);
    glm::quat rotation() const;
    void set_rotation(glm::quat world);
    // Euler angles in degrees (pitch, yaw, roll), each read back in [0, 360).
    glm::vec3 euler_angles() const;
    void set_euler_angles(glm::vec3 degrees);
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);
    glm::vec3 lossy_scale() const;

    // The world pose of a point of the object (its origin by default) and
    // the object's world rotation, composed up the parent chain with
    // quaternions: no 4 x 4 matrix is built or inverted, which matters to
    // physics, which asks for it several times per body every step.
    Pose world_pose(glm::vec3 local_point = glm::vec3(0.0f)) const;
    // Places the object at a world pose, as set_position and set_rotation
    // would, without inverting the parent's matrix. Exact unless a parent
    // above combines rotation with non-uniform scale (a sheared frame has
    // no single world rotation anyway).
    void set_world_pose(glm::vec3 position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::vec3 transform_point(glm::vec3 local) const;
    glm::vec3 inverse_transform_point(glm::vec3 world) const;
    glm::vec3 transform_direction(glm::vec3 local) const;
    glm::vec3 inverse_transform_direction(glm::vec3 world) const;

    // Turns forward toward the target point, keeping up as close to world_up as allowed.
    void look_at(glm::vec3 target, glm::vec3 world_up = {0.0f, 1.0f, 0.0f});
    void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }
    // Applies a rotation given as Euler degrees in local space.
    void rotate(glm::vec3 euler_degrees);

  private:
    GameObject& owner_;
};

}  // namespace engine
