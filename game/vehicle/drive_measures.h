#pragma once

#include "engine/reflect/measure.h"

namespace game {

// The units and ranges of the drive controller's tuning, shared by its
// registration (what scripts' `set` and the inspector accept) and the
// vehicle data file's check (what a file may say), so the two agree.
inline constexpr engine::reflect::Measure k_motor_power_measure{"N m", 0.0, 100000.0};
inline constexpr engine::reflect::Measure k_steering_angle_measure{"degrees", 0.0, 80.0};
inline constexpr engine::reflect::Measure k_braking_torque_measure{"N m", 0.0, 1e6};
// MaxSpeed divides the speed in the drive controller: it must be positive.
inline constexpr engine::reflect::Measure k_max_speed_measure{"m/s", 0.1, 200.0};

}  // namespace game
