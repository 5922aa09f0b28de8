#include "engine/physics/wheeled_vehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

#include "engine/physics/wheel_collider.h"

namespace engine {

float torque_to_force(float torque_newton_metres, float radius_metres) {
    // A wheel with no radius transmits nothing rather than an infinite push.
    if (!(radius_metres > 0.0f) || !std::isfinite(radius_metres) ||
        !std::isfinite(torque_newton_metres)) {
        return 0.0f;
    }
    return std::clamp(torque_newton_metres, -k_max_wheel_torque, k_max_wheel_torque) /
           radius_metres;
}

// Bullet's own brake is ignored whenever the wheel has an engine force, but a
// player holding throttle and handbrake expects both to act. So the brake is
// worked out here and handed to Bullet folded into the engine force:
//
//   motor impulse  = (motor torque / r) * dt
//   stop impulse   = the impulse that would bring this wheel's contact point to
//                    rest along its rolling direction (shared between the
//                    wheels on the ground, as Bullet shares its brake)
//   rolling impulse = -(mass / wheels on the ground) * rolling speed
//                    * (1 - exp(-wheel damping rate * dt)) for a wheel without
//                    motor torque: the share of its speed rolling resistance
//                    takes from the vehicle in this step, no more than the
//                    stop impulse
//   brake impulse  = stop impulse - motor impulse - rolling impulse, limited
//                    to (brake torque / r) * dt
//   forward impulse = motor impulse + rolling impulse + brake impulse
//
// A brake strong enough holds the wheel still against the motor; a weaker one
// only slows it. Rolling resistance never pushes past a standstill (it is a
// share of the stop impulse). Bullet then limits the result by the tyre's
// grip.
float tyre_grip_share(float demand) {
    if (!(demand > 0.0f)) {
        return 0.0f;
    }
    if (!std::isfinite(demand)) {
        return 1.0f;
    }
    if (demand <= k_tyre_linear) {
        return demand;
    }
    const float rest = 1.0f - k_tyre_linear;
    return k_tyre_linear + rest * std::tanh((demand - k_tyre_linear) / rest);
}

void WheeledVehicle::drive_impulses(btScalar step) {
    btRigidBody* chassis = getRigidBody();
    int on_ground = 0;
    for (int i = 0; i < getNumWheels(); ++i) {
        on_ground += m_wheelInfo[i].m_raycastInfo.m_isInContact ? 1 : 0;
    }
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        const WheelCollider& wheel = *wheels[static_cast<std::size_t>(i)];
        info.m_brake = 0.0f;
        info.m_engineForce = 0.0f;
        if (!info.m_raycastInfo.m_isInContact || step <= 0.0f) {
            continue;
        }
        const float motor_force = torque_to_force(wheel.motor_torque, info.m_wheelsRadius);
        const float brake_force =
            torque_to_force(std::max(0.0f, wheel.brake_torque), info.m_wheelsRadius);

        // The rolling direction exactly as Bullet's friction builds it: the
        // axle laid onto the ground, turned a quarter about the ground normal.
        const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = -info.m_worldTransform.getBasis().getColumn(getRightAxis());
        axle -= normal * axle.dot(normal);
        if (axle.length2() < SIMD_EPSILON) {
            info.m_engineForce = motor_force;  // wheel on its side: no rolling direction
            continue;
        }
        axle.normalize();
        const btVector3 forward = normal.cross(axle);

        const btVector3& contact = info.m_raycastInfo.m_contactPointWS;
        const btVector3 arm = contact - chassis->getCenterOfMassPosition();
        const btScalar rolling_speed = forward.dot(chassis->getVelocityInLocalPoint(arm));
        // The ground counts as static (Bullet's raycast vehicle does the same).
        const btScalar denominator = chassis->computeImpulseDenominator(contact, forward);
        const btScalar stop_impulse =
            denominator > 0.0f ? -rolling_speed / denominator / static_cast<btScalar>(on_ground)
                               : 0.0f;
        const float damping_rate = std::isfinite(wheel.wheel_damping_rate)
                                       ? std::max(0.0f, wheel.wheel_damping_rate)
                                       : 0.0f;
        const btScalar inv_mass = chassis->getInvMass();
        const btScalar rolling_wanted = inv_mass > 0.0f && motor_force == 0.0f
                                            ? -rolling_speed / inv_mass /
                                                  static_cast<btScalar>(on_ground) *
                                                  (1.0f - std::exp(-damping_rate * step))
                                            : 0.0f;
        const btScalar rolling_impulse =
            std::clamp(rolling_wanted, -std::abs(stop_impulse), std::abs(stop_impulse));
        const btScalar motor_impulse = motor_force * step;
        const btScalar brake_limit = brake_force * step;
        const btScalar brake_impulse =
            std::clamp(stop_impulse - motor_impulse - rolling_impulse, -brake_limit, brake_limit);
        info.m_engineForce = (motor_impulse + rolling_impulse + brake_impulse) / step;
    }
}

// Bullet's own friction step with the grip rounded off (tyre_grip_share):
// the sideways impulse that would stop the contact sliding, the forward
// impulse the drive asks for (counted at half, as Bullet counts it), both
// scaled together so their combined demand meets the smooth grip curve.
void WheeledVehicle::updateFriction(btScalar step) {
    drive_impulses(step);
    const int n = getNumWheels();
    if (n == 0 || step <= 0.0f) {
        return;
    }
    btRigidBody* chassis = getRigidBody();
    axle_.resize(n);
    forward_.resize(n);
    forward_impulse_.resize(n);
    side_impulse_.resize(n);
    for (int i = 0; i < n; ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        forward_impulse_[i] = 0.0f;
        side_impulse_[i] = 0.0f;
        info.m_skidInfo = 1.0f;
        auto* ground = static_cast<btRigidBody*>(info.m_raycastInfo.m_groundObject);
        if (!ground || !info.m_raycastInfo.m_isInContact) {
            continue;
        }
        const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = -getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        axle -= normal * axle.dot(normal);
        if (axle.length2() < SIMD_EPSILON) {
            continue;  // the wheel on its side: no rolling direction, no grip
        }
        axle.normalize();
        axle_[i] = axle;
        forward_[i] = normal.cross(axle).normalized();
        const btVector3& contact = info.m_raycastInfo.m_contactPointWS;
        resolveSingleBilateral(*chassis, contact, *ground, contact, 0.0f, axle, side_impulse_[i],
                               step);

        const btScalar grip = info.m_wheelsSuspensionForce * step * info.m_frictionSlip;
        forward_impulse_[i] = info.m_engineForce * step;
        const btScalar x = forward_impulse_[i] * 0.5f;
        const btScalar y = side_impulse_[i];
        const btScalar demand = std::sqrt(x * x + y * y);
        if (y == 0.0f || demand <= 0.0f) {
            continue;
        }
        const btScalar scale =
            grip > 0.0f ? std::min(1.0f, grip * tyre_grip_share(demand / grip) / demand) : 0.0f;
        info.m_skidInfo = scale;
        forward_impulse_[i] *= scale;
        side_impulse_[i] *= scale;
    }
    const btVector3 up = chassis->getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& info = m_wheelInfo[i];
        btVector3 arm = info.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition();
        if (forward_impulse_[i] != 0.0f) {
            chassis->applyImpulse(forward_[i] * forward_impulse_[i], arm);
        }
        if (side_impulse_[i] != 0.0f) {
            auto* ground = static_cast<btRigidBody*>(info.m_raycastInfo.m_groundObject);
            const btVector3 ground_arm =
                info.m_raycastInfo.m_contactPointWS - ground->getCenterOfMassPosition();
            const btVector3 side = axle_[i] * side_impulse_[i];
            // Only roll_influence of the sideways push tips the body: it acts
            // as if at the height of the centre of mass for the rest.
            arm -= up * (up.dot(arm) * (1.0f - info.m_rollInfluence));
            chassis->applyImpulse(side, arm);
            ground->applyImpulse(-side, ground_arm);
        }
    }
}

}  // namespace engine
