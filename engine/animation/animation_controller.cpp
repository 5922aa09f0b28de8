/*
 * Poses a figure's limbs from a named speed parameter. Each update() moves a shared cycle position
 * on by the distance walked, eases a shared swing strength towards the one the speed calls for,
 * and turns each limb from its stored rest pose by a sine of the cycle scaled by that strength.
 */
#include "engine/animation/animation_controller.h"

#include <cmath>
#include <numbers>

#include "engine/app/services.h"
#include "engine/math/math.h"
#include "engine/time/time.h"

namespace engine {

void AnimationController::add_limb(Transform& bone, glm::vec3 axis, float amplitude, float phase) {
    limbs_.push_back(Limb{bone, axis, amplitude, phase, bone.local_rotation()});
}

void AnimationController::set_float(std::string_view name, float value) {
    for (Parameter& p : parameters_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    parameters_.push_back(Parameter{std::string(name), value});
}

float AnimationController::get_float(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            return p.value;
        }
    }
    return 0.0f;
}

bool AnimationController::has_parameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

void AnimationController::update() {
    const float dt = time().delta_time();
    const float speed = get_float(speed_parameter);
    cycle_ = math::repeat(cycle_ + speed * cycles_per_unit * dt, 1.0f);
    // Speed 1.5 against a full_stride_speed of 3 wants half the swing. Zero or less cannot serve
    // as a divisor, so any movement then wants full swing.
    const float wanted = full_stride_speed > 0.0f
                             ? math::clamp01(std::abs(speed) / full_stride_speed)
                             : (speed != 0.0f ? 1.0f : 0.0f);
    swing_ = math::lerp(swing_, wanted, settle_rate * dt);
    constexpr float k_two_pi = 2.0f * std::numbers::pi_v<float>;
    for (Limb& limb : limbs_) {
        Transform* bone = limb.bone.get();
        if (!bone) {
            continue;
        }
        const float angle = swing_ * limb.amplitude * std::sin(k_two_pi * (cycle_ + limb.phase));
        // Built from the rest pose rather than the current rotation, so swings do not add up from
        // frame to frame.
        bone->set_local_rotation(limb.rest * math::angle_axis(angle, limb.axis));
    }
}

}  // namespace engine
