#pragma once

// Bullet shapes from the engine's colliders. Internal to engine/physics.

namespace engine {

struct ColliderRecord;

// Builds the Bullet shape of the record's collider at its object's current
// world scale, with the offset of the shape's centre from the collider's
// origin. Data Bullet cannot use (a mesh without whole triangles or with an
// index past its vertices, a terrain without a valid grid or with a height
// that is not a number) logs an error naming the object and returns false:
// the collider then collides with nothing.
bool build_shape(ColliderRecord& r);

}  // namespace engine
