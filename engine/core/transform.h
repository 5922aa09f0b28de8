#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/life_token.h"
#include "engine/core/pose.h"

namespace engine {

class GameObject;
class TransformWatch;

// Position, rotation and scale of an object relative to its parent.
//
// The local values are written only through the setters, so the transform
// knows when it moved. The world matrix is cached: a write marks the object
// and every object below it stale (a walk that stops at an object already
// stale, because everything below a stale object is stale too), and a read
// composes what is stale from its parent's matrix down, with the same
// arithmetic as composing the whole chain anew, so a cached value is
// bit-identical to a fresh one. The many per-frame reads of positions that
// did not move (checkpoints, scenery, cameras) then cost one product or none.
//
// `revision()` tells anyone who keeps a copy of the world placement (the
// physics world for every static collider) whether it may have changed
// since they looked, without walking the parent chain.
//
// Observers that keep copies of many placements need not even ask each
// one: a `TransformWatch` on a transform files itself in the observer's
// `MovedTransforms` when the transform (or one above it) moves.
//
// A read may write the cache, so transforms are for one thread at a time
// (the main thread's, as the whole world is).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }
    const LifeTokenPtr& life_token() const;

    Transform* parent() const;
    std::size_t child_count() const;
    Transform& child(std::size_t index) const;
    // Re-parents the object. With keep_world the world pose is preserved.
    void set_parent(Transform* parent, bool keep_world = true);

    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(glm::vec3 position) {
        local_position_ = position;
        moved();
    }
    void set_local_rotation(const glm::quat& rotation) {
        local_rotation_ = rotation;
        moved();
    }
    void set_local_scale(glm::vec3 scale) {
        local_scale_ = scale;
        moved();
    }

    // Changes whenever the world placement may have changed since it was
    // last asked: a write to this object or to one above it, or a new
    // parent. Equal answers mean the world matrix and pose are exactly as
    // they were. (It counts the times the cached matrix went stale, and
    // asking brings the matrix up to date, so each later move is counted.)
    std::uint32_t revision() const {
        if (world_stale_) {
            refresh_world();
        }
        return revision_;
    }

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const { return world_matrix(); }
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
    friend class GameObject;      // tells it of a new parent
    friend class TransformWatch;  // links itself in and out of watches_

    // Marks this object's world matrix and those of all below it stale.
    void moved() {
        if (!world_stale_) {
            mark_stale();
        }
    }
    void mark_stale();
    const glm::mat4& world_matrix() const {
        if (world_stale_) {
            refresh_world();
        }
        return world_;
    }
    void refresh_world() const;

    GameObject& owner_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    // The inverse of world_, kept as world_ is: world positions set below a
    // parent that moved once a frame (a vehicle's rig parts under its body)
    // invert its matrix once, not once per child. It is fresh only while
    // world_ is, so the move that makes world_ stale makes it stale too.
    mutable glm::mat4 inverse_{1.0f};
    mutable std::uint32_t revision_ = 0;
    mutable bool world_stale_ = true;
    mutable bool inverse_stale_ = true;
    // Watches on this transform, linked through them (none on most). A
    // watch is started on a const transform, as reading it is.
    mutable TransformWatch* watches_ = nullptr;
};

}  // namespace engine
