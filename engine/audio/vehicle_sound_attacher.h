#pragma once

namespace engine {

class World;

// Gives every wheeled vehicle of the scene (a Rigidbody with WheelColliders
// below it) its VehicleSound, so vehicles sound without their templates
// knowing about sound. Hidden vehicles get one too; it starts when they are
// shown. Returns how many vehicles got a sound.
int attach_vehicle_sounds(World& world);

}  // namespace engine
