/*
 * Keeps an object's placement as local values and derives world values from them on demand.
 * Setters write a local value and mark the subtree stale; the next matrix read recomposes from the
 * nearest current ancestor down and clears the mark. Point transforms use the cached matrices,
 * while rotation, lossy scale and world_pose walk the parent chain instead. The owning GameObject
 * holds the hierarchy, so parent and child queries go through it.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform_watch.h"
#include "engine/math/math.h"

namespace engine {

Transform::~Transform() {
    while (watches_) {
        watches_->stop();  // unlinks itself
    }
}

const LifeTokenPtr& Transform::life_token() const {
    return owner_.life_token();
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::child_count() const {
    return owner_.child_count();
}

Transform& Transform::child(std::size_t index) const {
    return owner_.child(index).transform();
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
    // Read before the owner changes parent; afterwards these getters would answer through the new
    // one.
    const glm::vec3 world_pos = position();
    const glm::quat world_rot = rotation();
    const glm::vec3 world_scale = lossy_scale();
    owner_.set_parent(new_parent ? &new_parent->game_object() : nullptr);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        // Divided per axis: a world scale of 2 under a parent scaled by 4 becomes a local 0.5.
        const glm::vec3 parent_scale = new_parent ? new_parent->lossy_scale() : glm::vec3(1.0f);
        set_local_scale(world_scale / parent_scale);
    }
}

glm::mat4 Transform::local_matrix() const {
    // Built column by column: the same numbers as translate * rotate *
    // scale, without two 4 x 4 products.
    glm::mat4 m = glm::mat4_cast(local_rotation_);
    m[0] *= local_scale_.x;
    m[1] *= local_scale_.y;
    m[2] *= local_scale_.z;
    m[3] = glm::vec4(local_position_, 1.0f);
    return m;
}

void Transform::mark_stale() {
    // Set before anyone is told. Since moved() does nothing on a stale transform, several writes
    // between two reads walk the subtree once and add one revision.
    world_stale_ = true;
    inverse_stale_ = true;
    ++revision_;
    // A watch is never left unfiled on a stale transform (taking it brings
    // the matrix up to date), so this is the one place a move is heard.
    for (TransformWatch* w = watches_; w; w = w->next_) {
        w->moved();
    }
    // A current child implies current ancestors, because refresh_world() reads the parent's matrix
    // first. That is what lets moved() stop at a stale child.
    for (GameObject* c : owner_.children()) {
        c->transform().moved();
    }
}

void Transform::refresh_world() const {
    // The parent's matrix times ours, as composing the chain from the top
    // does: the cache holds exactly what a fresh composition would give.
    const Transform* p = parent();
    world_ = p ? p->world_matrix() * local_matrix() : local_matrix();
    world_stale_ = false;
}

glm::mat4 Transform::world_to_local() const {
    if (inverse_stale_) {
        // world_matrix() refreshes world_ before it is inverted. If world_ stayed stale while the
        // inverse was marked current, moved() would skip the next write and the old inverse would
        // be served.
        inverse_ = glm::inverse(world_matrix());
        inverse_stale_ = false;
    }
    return inverse_;
}

Pose Transform::world_pose(glm::vec3 local_point) const {
    Pose p{local_point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    for (const Transform* x = this; x; x = x->parent()) {
        // Carries the point from x's space into its parent's: scale, rotate, then translate. With
        // scale 2, no rotation and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
        p.position = x->local_position_ + x->local_rotation_ * (x->local_scale_ * p.position);
        p.rotation = x->local_rotation_ * p.rotation;
    }
    return p;
}

void Transform::set_world_pose(glm::vec3 world_position, const glm::quat& world_rotation) {
    if (const Transform* p = parent()) {
        const Pose above = p->world_pose();
        // The conjugate equals the inverse only for unit quaternions, so rotations up the chain
        // must be normalized.
        const glm::quat to_local = glm::conjugate(above.rotation);
        local_position_ = math::divide_or_keep(to_local * (world_position - above.position),
                                               p->lossy_scale(), local_position_);
        local_rotation_ = glm::normalize(to_local * world_rotation);
    } else {
        local_position_ = world_position;
        local_rotation_ = world_rotation;
    }
    // The fields above are written directly, so this one call must mark the move for both.
    moved();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Transform::set_position(glm::vec3 world) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world) : world);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(glm::quat world) {
    const Transform* p = parent();
    // Solves parent * local = world for local; normalizing keeps rounding error from building up.
    set_local_rotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

glm::vec3 Transform::euler_angles() const {
    return math::to_euler(rotation());
}
void Transform::set_euler_angles(glm::vec3 degrees) {
    set_rotation(math::euler(degrees));
}
glm::vec3 Transform::local_euler_angles() const {
    return math::to_euler(local_rotation_);
}
void Transform::set_local_euler_angles(glm::vec3 degrees) {
    set_local_rotation(math::euler(degrees));
}

glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    // A per-axis product that ignores rotations between levels, so it is exact only where those
    // don't mix unequal axes.
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::transform_point(glm::vec3 local) const {
    return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(glm::vec3 world) const {
    return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transform_direction(glm::vec3 local) const {
    // Rotation only: scale and translation don't apply, so the vector keeps its length.
    return rotation() * local;
}

glm::vec3 Transform::inverse_transform_direction(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
    const glm::vec3 dir = target - position();
    // Compares squared length, so a target nearer than 1e-6 units counts as the same point.
    if (glm::dot(dir, dir) < 1e-12f) {
        return;  // looking at itself has no direction; keep the current one
    }
    set_rotation(math::look_rotation(dir, world_up));
}

void Transform::rotate(glm::vec3 euler_degrees) {
    // Multiplying on the right turns about the object's own axes rather than its parent's.
    set_local_rotation(glm::normalize(local_rotation_ * math::euler(euler_degrees)));
}

}  // namespace engine
