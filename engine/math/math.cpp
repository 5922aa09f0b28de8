#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {

constexpr glm::vec3 k_right{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 k_up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 k_forward{0.0f, 0.0f, 1.0f};

// A rotation meant to be exactly straight up or down still carries ~1e-7 of float noise in
// cos(pitch); below this (about 0.0006 degrees from vertical) we report exactly +-90.
constexpr double k_gimbal_cos = 1e-5;

// If the up hint is within ~0.0006 degrees of forward the right vector is mostly rounding noise.
constexpr float k_parallel_sin_sq = 1e-10f;

// fmod is exact, unlike t - floor(t / length) * length, so large inputs do not drift.
double wrap(double t, double length) {
    double r = std::fmod(t, length);
    if (r != 0.0 && (r < 0.0) != (length < 0.0)) {
        r += length;
    }
    return r + 0.0;  // turns -0 into +0
}

float wrap_degrees(double degrees) {
    const auto r = static_cast<float>(wrap(degrees, 360.0));
    // 359.9999999 rounds to 360.0f, which is the same heading as 0 but outside [0, 360).
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

glm::quat euler(glm::vec3 degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

glm::quat euler(float x, float y, float z) {
    // Built in double so a read-back through to_euler loses only the final float rounding.
    const glm::dquat pitch = glm::angleAxis(glm::radians(double{x}), glm::dvec3(1.0, 0.0, 0.0));
    const glm::dquat yaw = glm::angleAxis(glm::radians(double{y}), glm::dvec3(0.0, 1.0, 0.0));
    const glm::dquat roll = glm::angleAxis(glm::radians(double{z}), glm::dvec3(0.0, 0.0, 1.0));
    return glm::quat(glm::normalize(yaw * pitch * roll));
}

glm::vec3 to_euler(const glm::quat& q) {
    glm::dquat d(q);
    const double len = glm::length(d);
    if (!(len > 0.0)) {
        return {0.0f, 0.0f, 0.0f};
    }
    d = d / len;
    const double w = d.w;
    const double x = d.x;
    const double y = d.y;
    const double z = d.z;

    // Rotation matrix entries m<row><col> of yaw * pitch * roll. Written out with a = pitch,
    // b = yaw, c = roll: m12 = -sin a, (m02, m22) = cos a * (sin b, cos b) and
    // (m10, m11) = cos a * (sin c, cos c). The quaternion is an exact rotation once in double, so
    // these stay consistent with each other even a hair away from vertical.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cos_pitch = std::hypot(m02, m22);
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    if (cos_pitch < k_gimbal_cos) {
        // Straight up or down: yaw and roll share an axis. With roll = 0 the first column is
        // (cos yaw, ., -sin yaw), which holds the combined turn for both +90 and -90.
        pitch = -m12 > 0.0 ? 90.0 : -90.0;
        yaw = glm::degrees(std::atan2(-m20, m00));
    } else {
        pitch = glm::degrees(std::atan2(-m12, cos_pitch));
        yaw = glm::degrees(std::atan2(m02, m22));
        roll = glm::degrees(std::atan2(m10, m11));
    }
    return {wrap_degrees(pitch), wrap_degrees(yaw), wrap_degrees(roll)};
}

float yaw_degrees(const glm::quat& q) {
    // The same steps as to_euler, yaw only.
    glm::dquat d(q);
    const double len = glm::length(d);
    if (!(len > 0.0)) {
        return 0.0f;
    }
    d = d / len;
    const double w = d.w;
    const double x = d.x;
    const double y = d.y;
    const double z = d.z;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double cos_pitch = std::hypot(m02, m22);
    const double yaw = cos_pitch < k_gimbal_cos ? glm::degrees(std::atan2(-m20, m00))
                                                : glm::degrees(std::atan2(m02, m22));
    return wrap_degrees(yaw);
}

glm::quat look_rotation(glm::vec3 forward_dir, glm::vec3 up_hint) {
    if (glm::dot(forward_dir, forward_dir) < k_vector_epsilon_sq) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = glm::normalize(forward_dir);
    if (!(glm::dot(up_hint, up_hint) > 0.0f)) {
        up_hint = k_up;
    }

    const auto right_for = [&f](glm::vec3 hint, glm::vec3& out) {
        const glm::vec3 r = glm::cross(glm::normalize(hint), f);
        if (!(glm::dot(r, r) >= k_parallel_sin_sq)) {
            return false;
        }
        out = glm::normalize(r);
        return true;
    };

    glm::vec3 r{};
    if (!right_for(up_hint, r)) {
        const glm::vec3 fallback = glm::dot(f, up_hint) > 0.0f ? -k_forward : k_forward;
        if (!right_for(fallback, r)) {
            right_for(k_up, r);  // f is along z here, so +y is perpendicular.
        }
    }
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat angle_axis(float degrees, glm::vec3 axis) {
    const glm::dvec3 a(axis);
    const double len = glm::length(a);
    if (!(len > 0.0)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::quat(glm::angleAxis(glm::radians(double{degrees}), a / len));
}

glm::vec3 forward(const glm::quat& q) {
    return q * k_forward;
}
glm::vec3 up(const glm::quat& q) {
    return q * k_up;
}
glm::vec3 right(const glm::quat& q) {
    return q * k_right;
}

float delta_angle(float current, float target) {
    // The difference of two floats is exact in double, so far-apart inputs still wrap right.
    double d = wrap(double{target} - double{current}, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    }
    const auto out = static_cast<float>(d);
    // -179.99999999 may round to -180.0f; that heading is reported as +180.
    return out <= -180.0f ? 180.0f : out;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

float lerp(float a, float b, float t) {
    return std::lerp(a, b, clamp01(t));
}

float lerp_unclamped(float a, float b, float t) {
    return std::lerp(a, b, t);
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    const float c = clamp01(t);
    return {std::lerp(a.x, b.x, c), std::lerp(a.y, b.y, c), std::lerp(a.z, b.z, c)};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float move_towards(float current, float target, float max_delta) {
    const double d = double{target} - double{current};
    if (std::abs(d) <= max_delta) {
        return target;
    }
    // The step is taken in double and rounded once, so it cannot round past target.
    return static_cast<float>(current + sign(static_cast<float>(d)) * double{max_delta});
}

float move_towards_angle(float current, float target, float max_delta) {
    const float d = delta_angle(current, target);
    if (std::abs(d) <= max_delta) {
        return target;
    }
    return move_towards(current, current + d, max_delta);
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_distance) {
    const glm::dvec3 diff = glm::dvec3(target) - glm::dvec3(current);
    const double dist = glm::length(diff);
    if (dist == 0.0 || dist <= max_distance) {
        return target;
    }
    return glm::vec3(glm::dvec3(current) + diff * (double{max_distance} / dist));
}

float repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    const auto r = static_cast<float>(wrap(double{t}, double{length}));
    return r == length ? 0.0f : r;
}

bool approx_equal(glm::vec3 a, glm::vec3 b) {
    const glm::dvec3 d = glm::dvec3(a) - glm::dvec3(b);
    return glm::dot(d, d) < double{k_vector_epsilon_sq};
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    const double s = clamp01(t);
    const glm::dquat qa = glm::normalize(glm::dquat(a));
    glm::dquat qb = glm::normalize(glm::dquat(b));
    double cos_theta = glm::dot(qa, qb);
    // q and -q are the same rotation; pick the one on qa's side so we go the short way.
    if (cos_theta < 0.0) {
        qb = -qb;
        cos_theta = -cos_theta;
    }
    glm::dquat r;
    if (cos_theta > 1.0 - 1e-9) {
        // Nearly the same rotation: sin(theta) ~ 0, and a straight blend is already exact.
        r = qa * (1.0 - s) + qb * s;
    } else {
        const double theta = std::acos(cos_theta);
        const double sin_theta = std::sin(theta);
        r = qa * (std::sin((1.0 - s) * theta) / sin_theta) + qb * (std::sin(s * theta) / sin_theta);
    }
    return glm::quat(glm::normalize(r));
}

float angle_between(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation's parts stays precise for tiny angles, where acos(dot)
    // collapses to 0 in float; it also ignores the quaternions' length and sign.
    const glm::dquat r = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    const double s = glm::length(glm::dvec3(r.x, r.y, r.z));
    return static_cast<float>(glm::degrees(2.0 * std::atan2(s, std::abs(r.w))));
}

glm::vec3 divide_or_keep(glm::vec3 v, glm::vec3 by, glm::vec3 keep) {
    for (int i = 0; i < 3; ++i) {
        if (by[i] != 0.0f) {
            keep[i] = v[i] / by[i];
        }
    }
    return keep;
}

bool is_finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool is_finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::math
