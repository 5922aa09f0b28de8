#pragma once

namespace engine {

// Registers the physics properties a path can end in (velocity, speed,
// motor_torque, brake_torque, steer_angle, rpm, radius). Called by the
// PhysicsWorld constructor, so the registrations are linked whenever physics
// is; a static initialiser in this library could be dropped by the linker.
// Registers once however often it is called.
void register_physics_properties();

}  // namespace engine
