#pragma once

#include <cstddef>
#include <string_view>

#include "content/vehicles/vehicle_settings.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// Fills `root` with a vehicle tuned by `settings` (check()ed first, so any
// values are safe).
//
// Drivable (`drivable` true):
//   <root>              Rigidbody, OffroadCarController; tag "Player"
//     Hull <n>          BoxCollider of each colliding body part
//     CarBody           the body's meshes
//     CenterOfMass      marker read by the drive controller
//     Wheel FL/FR/...   WheelCollider (the front pair steers)
//     Tyre FL/...       the visible wheel
//     Headlight L/R     spot Light and a glowing lens
// The model (`drivable` false) is the same look with no rigid body, no
// colliders and no behaviours, its wheels resting where the springs would
// hold them: for the garage turntable and other showcases.
void build_vehicle(engine::World& world, engine::GameObject& root, VehicleSettings settings,
                   bool drivable);

// Registers the catalogue entry's two templates (its template_name and its
// model_template) in engine::Resources, both built from the data file
// (relative to content/data/), which is read each time one is built.
bool register_vehicle(std::size_t catalogue_index, std::string_view data_file);

}  // namespace content
