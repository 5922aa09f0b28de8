#pragma once

// Shared vector, angle and rotation helpers for the whole game.
//
// Conventions used everywhere in the engine and the game above it:
//  - Axes: x right, y up, z forward (left-handed).
//  - A positive yaw (rotation about +y) turns +z toward +x; a positive pitch (about +x) turns +z
//    toward -y, i.e. nose down; a positive roll (about +z) turns +x toward +y.
//    These are exactly glm::angleAxis about the unit axes, so glm rotations can be used as is.
//  - Euler angles are in degrees, stored as vec3(x = pitch, y = yaw, z = roll), and compose as
//    rotation = yaw(y) * pitch(x) * roll(z): roll is applied first, yaw last. This keeps yaw a
//    pure heading about world up, which is what the vehicles, cameras and AI steer with.
//  - A rotation's columns are its local axes: right = q * +x, up = q * +y, forward = q * +z.
//  - "A faces B with up hint U" means look_rotation(B - A, U): forward is B - A, up is as close
//    to U as that allows, right = cross(up, forward) and the true up = cross(forward, right).
//  - Angles in degrees are not normalised unless a function says so; 370 and 10 are the same
//    heading.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

// Two points closer than sqrt(1e-5) metres are treated as the same point. Kept squared so the
// hot path never takes a square root; compared in double so the float rounding of the
// components cannot decide the outcome.
inline constexpr float k_vector_epsilon_sq = 1e-10f;

// v / by, component by component, taking `keep`'s component where `by`'s is
// 0: solving for a local position under a parent scaled to nothing on an
// axis, any value gives the same world point, so the old one stays.
glm::vec3 divide_or_keep(glm::vec3 v, glm::vec3 by, glm::vec3 keep);

// Every component is a finite number (no infinity, no NaN).
bool is_finite(glm::vec3 v);
bool is_finite(const glm::quat& q);

// Rotation from Euler degrees (pitch, yaw, roll), composed yaw * pitch * roll.
glm::quat euler(glm::vec3 degrees);
glm::quat euler(float x, float y, float z);

// Euler degrees (pitch, yaw, roll) of q, each wrapped to [0, 360). For pitch strictly between -90
// and 90 this reads back what euler() was given, modulo 360. At pitch +-90 yaw and roll turn
// about the same axis, so the whole turn is reported as yaw and roll is 0 (at +90 that yaw is
// yaw - roll, at -90 it is yaw + roll); euler() of the result is still the same rotation.
glm::vec3 to_euler(const glm::quat& q);
// to_euler(q).y to the last bit, without working out pitch and roll: for
// code that only wants a heading.
float yaw_degrees(const glm::quat& q);

// Rotation whose forward is `forward` and whose up is as close to `up_hint` as possible.
// A forward shorter than sqrt(k_vector_epsilon_sq) has no direction: returns identity.
// A zero hint means world up (+y). When forward is parallel to the hint roll is undefined; we
// then use -z as the hint if forward points along the hint and +z otherwise. With the usual +y hint
// that is where a level camera ends up when it pitches straight up or down, so tipping through
// vertical does not flip the picture. If forward is along z as well, +y is used.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up_hint = {0.0f, 1.0f, 0.0f});

// Rotation of `degrees` about `axis` (any length). A zero axis gives identity.
glm::quat angle_axis(float degrees, glm::vec3 axis);

glm::vec3 forward(const glm::quat& q);
glm::vec3 up(const glm::quat& q);
glm::vec3 right(const glm::quat& q);

// Shortest signed turn from `current` to `target`, in (-180, 180]. Exactly opposite headings
// give +180 so callers get one answer, not a coin toss.
float delta_angle(float current, float target);

// Interpolates headings the short way: a + delta_angle(a, b) * clamp01(t). The result is not
// wrapped, so a swing from 350 to 10 passes through 360.
float lerp_angle(float a, float b, float t);

// a..b with t clamped to [0, 1]; exact at both ends.
float lerp(float a, float b, float t);
// a..b extrapolating beyond [0, 1]; exact at t = 0 and t = 1.
float lerp_unclamped(float a, float b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);

float clamp01(float v);

// Steps from current toward target by at most max_delta and never past it; arrives exactly on
// target. A negative max_delta steps away from target by |max_delta| (when already on target,
// "away" is downward).
float move_towards(float current, float target, float max_delta);

// Like move_towards, but for headings: turns the short way. Once within reach it returns target
// itself (not an equivalent heading), so callers can test arrival with ==.
float move_towards_angle(float current, float target, float max_delta);

// Moves a point straight toward target by at most max_distance, arriving exactly on target.
// A negative max_distance moves away; a point already on target stays there.
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_distance);

// t - floor(t / length) * length: wraps t into [0, length) for a positive length. A value that
// would round up to length itself wraps to 0. A zero length gives 0.
float repeat(float t, float length);

// True when the squared distance between a and b is below k_vector_epsilon_sq.
bool approx_equal(glm::vec3 a, glm::vec3 b);

// +1 for v >= 0 (zero and -0 count as positive), -1 for v < 0.
float sign(float v);

// Spherical interpolation with t clamped to [0, 1], always the short way round; unit result.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

// Smallest angle in degrees that turns a into b, in [0, 180].
float angle_between(const glm::quat& a, const glm::quat& b);

}  // namespace engine::math
