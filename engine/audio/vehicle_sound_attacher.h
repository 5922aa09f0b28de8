#pragma once

namespace engine {

class World;

// Gives every body the game declared a vehicle (Rigidbody::vehicle_sound)
// its VehicleSound, so vehicles sound in a windowed run without their
// templates knowing about the audio device. Hidden vehicles get one too; it starts when they are
// shown. Returns how many vehicles got a sound.
int attach_vehicle_sounds(World& world);

}  // namespace engine
