#include "engine/physics/wheel_sync.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/math/math.h"
#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

using bullet::to_bt;
using bullet::to_glm;

namespace {

float rpm_from_speed(float metres_per_second, float radius) {
    return metres_per_second / radius * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

// A field as Bullet may take it: within [lo, hi], and `fallback` for a
// value that is not a number, so a NaN written by game code or a script
// never enters the vehicle.
float usable(float value, float lo, float hi, float fallback) {
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Large enough for any wheel the game builds; small enough that Bullet's
// products of them stay finite.
constexpr float k_max_wheel_size = 1.0e3f;       // metres (radius, travel)
constexpr float k_max_suspension_rate = 1.0e9f;  // newtons per metre, newton-seconds per metre
constexpr float k_max_tyre_grip = 1.0e3f;        // times the wheel's load
constexpr float k_max_steer_degrees = 3.6e4f;    // a hundred turns

}  // namespace

namespace {

// Bit for bit: a -0 or a NaN written where a 0 or the same NaN was would
// change what Bullet is given, so == on floats is not the test.
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void WheelSync::write(BodyRecord& b, const Pose& body_pose) {
    const glm::quat to_local = glm::conjugate(body_pose.rotation);
    const float mass = std::max(b.rigidbody->mass(), 1e-3f);
    const Transform& body_transform = b.rigidbody->transform();
    b.wheel_rotations.resize(b.wheels.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    b.wheel_inputs.resize(b.wheels.size());
    for (std::size_t i = 0; i < b.wheels.size(); ++i) {
        const WheelCollider& w = *b.wheels[i];
        btWheelInfo& info = b.vehicle->getWheelInfo(static_cast<int>(i));
        BodyRecord::WheelInputs& last = b.wheel_inputs[i];
        const Transform& t = w.transform();
        glm::vec3 offset;
        glm::quat relative;
        bool mount = true;
        if (t.parent() == &body_transform) {
            // The usual case, a wheel right below the body: its local
            // pose is its pose in the body.
            const glm::vec3 scale = body_transform.local_scale();
            mount = !(last.mounted && same_bits(last.local_position, t.local_position()) &&
                      same_bits(last.local_rotation, t.local_rotation()) &&
                      same_bits(last.body_scale, scale) &&
                      same_bits(last.center_of_mass, b.center_of_mass));
            last.local_position = t.local_position();
            last.local_rotation = t.local_rotation();
            last.body_scale = scale;
            last.center_of_mass = b.center_of_mass;
            last.mounted = true;
            offset = scale * t.local_position();
            relative = t.local_rotation();
        } else {
            last.mounted = false;
            const Pose wheel_pose = t.world_pose();
            offset = to_local * (wheel_pose.position - body_pose.position);
            relative = to_local * wheel_pose.rotation;
        }
        if (mount && math::is_finite(offset) && math::is_finite(relative)) {
            // (Otherwise the wheel keeps the mounting of the last good step.)
            b.wheel_rotations[i] = relative;
            info.m_chassisConnectionPointCS = to_bt(offset - b.center_of_mass);
            info.m_wheelDirectionCS = to_bt(relative * glm::vec3(0, -1, 0));
            info.m_wheelAxleCS = to_bt(relative * glm::vec3(-1, 0, 0));
        }
        const bool settings_held =
            last.set && same_bits(last.radius, w.radius) &&
            same_bits(last.travel, w.suspension_distance) && same_bits(last.spring, w.spring) &&
            same_bits(last.damper, w.damper) && same_bits(last.friction, w.friction) &&
            same_bits(last.roll_influence, w.roll_influence) && same_bits(last.mass, mass);
        if (!settings_held) {
            last.radius = w.radius;
            last.travel = w.suspension_distance;
            last.spring = w.spring;
            last.damper = w.damper;
            last.friction = w.friction;
            last.roll_influence = w.roll_influence;
            last.mass = mass;
            last.set = true;
            info.m_wheelsRadius = usable(w.radius, k_min_wheel_radius, k_max_wheel_size, 0.5f);
            const float travel = usable(w.suspension_distance, 0.0f, k_max_wheel_size, 0.0f);
            info.m_suspensionRestLength1 = travel;
            info.m_maxSuspensionTravelCm = travel * 100.0f;
            // Bullet's suspension constants are per kilogram of the body.
            info.m_suspensionStiffness = usable(w.spring, 0.0f, k_max_suspension_rate, 0.0f) / mass;
            info.m_wheelsDampingCompression =
                usable(w.damper, 0.0f, k_max_suspension_rate, 0.0f) / mass;
            info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
            info.m_frictionSlip = usable(w.friction, 0.0f, k_max_tyre_grip, 0.0f);
            info.m_rollInfluence = usable(w.roll_influence, 0.0f, 1.0f, 0.0f);
            info.m_maxSuspensionForce = k_max_suspension_force;
        }
        info.m_steering =
            glm::radians(usable(w.steer_angle, -k_max_steer_degrees, k_max_steer_degrees, 0.0f));
    }
}

void WheelSync::read(BodyRecord& b, float dt) {
    const Pose body_pose{b.written_position, b.written_rotation};
    // The vehicle cast its rays before the step; the wheels hang from
    // where the body is now, after it.
    const btTransform& chassis = b.body->getWorldTransform();
    const Transform& body_transform = b.rigidbody->transform();
    const glm::quat to_local = glm::conjugate(body_pose.rotation);
    for (std::size_t i = 0; i < b.wheels.size(); ++i) {
        WheelCollider& w = *b.wheels[i];
        const btWheelInfo& info = b.vehicle->getWheelInfo(static_cast<int>(i));
        const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
        if (info.m_steering != w.steer_radians_) {
            w.steer_radians_ = info.m_steering;
            w.steer_rotation_ = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
        }
        const glm::quat steered = body_pose.rotation * b.wheel_rotations[i] * w.steer_rotation_;
        w.grounded_ = ray.m_isInContact;
        w.compression_ = std::max(0.0f, info.m_suspensionRestLength1 - ray.m_suspensionLength);
        if (ray.m_isInContact) {
            // Rolling without slip: the ground speed of the hub along the
            // wheel's own heading.
            const glm::vec3 normal = to_glm(ray.m_contactNormalWS);
            glm::vec3 heading = steered * glm::vec3(0, 0, 1);
            heading -= normal * glm::dot(heading, normal);
            const float len = glm::length(heading);
            const btVector3 arm = chassis.getBasis() * info.m_chassisConnectionPointCS;
            const glm::vec3 hub_velocity = to_glm(b.body->getVelocityInLocalPoint(arm));
            w.rpm_ = len > 1e-4f ? rpm_from_speed(glm::dot(heading / len, hub_velocity),
                                                  info.m_wheelsRadius)
                                 : 0.0f;
        } else if (w.brake_torque > 0.0f) {
            w.rpm_ = 0.0f;
        } else {
            w.rpm_ *= k_free_spin_kept_per_step;
        }
        constexpr float k_turn = 2.0f * std::numbers::pi_v<float>;
        w.spin_ = std::fmod(w.spin_ + w.rpm_ / 60.0f * k_turn * dt, k_turn);
        const btVector3 hard_point = chassis * info.m_chassisConnectionPointCS;
        const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
        w.pose_position_ = to_glm(hard_point + down * ray.m_suspensionLength);
        w.pose_rotation_ = glm::normalize(steered * glm::angleAxis(w.spin_, glm::vec3(1, 0, 0)));
        w.simulated_ = true;
        if (Transform* model = w.model.get()) {
            if (model->parent() == &body_transform && !body_transform.parent()) {
                // A model right below a root body: no need to look the
                // body's pose up again.
                model->set_local_position(
                    math::divide_or_keep(to_local * (w.pose_position_ - body_pose.position),
                                         body_transform.local_scale(), model->local_position()));
                model->set_local_rotation(glm::normalize(to_local * w.pose_rotation_));
            } else {
                model->set_world_pose(w.pose_position_, w.pose_rotation_);
            }
        }
    }
}

}  // namespace engine
