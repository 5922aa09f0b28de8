#pragma once

#include <cstddef>
#include <string_view>

#include "content/vehicles/vehicle_settings.h"
#include "engine/resources/resources.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// Fills `root` with a vehicle tuned by `settings` (check()ed first, so any
// values are safe).
//
// Drivable (`drivable` true):
//   <root>              Rigidbody, OffroadCarController, SuspensionOffroadCar;
//                       tag "Player"
//     CarBody           the body's meshes (the rig's panel can hide them)
//     Hull <n>          BoxCollider of each colliding body part
//     Headlight L/R     spot Light and a glowing lens
//     CenterOfMass      marker read by the drive controller
//     Wheel FL/FR/...   WheelCollider (the front pair steers)
//     ...               the suspension rig's parts (suspension_rig_builder.h),
//                       the visible wheels among them
// The model (`drivable` false) is the same look with no rigid body, no
// colliders and no behaviours, its wheels and rig resting where the springs
// would hold them: for the garage turntable and other showcases.
void build_vehicle(engine::World& world, engine::GameObject& root, VehicleSettings settings,
                   bool drivable);

// Registers the catalogue entry's two templates (its template_name and its
// model_template) in resources, both built from the data file (relative to
// content/data/), which is read each time one is built. False, with an error
// line, when the catalogue has no such entry.
bool register_vehicle(engine::Resources& resources, std::size_t catalogue_index,
                      std::string_view data_file);

}  // namespace content
