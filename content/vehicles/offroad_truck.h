#pragma once

#include "content/vehicles/offroad_truck_settings.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The template name the truck is registered under in engine::Resources.
inline constexpr const char* k_offroad_truck = "OffroadTruck";

// Fills `root` with the truck: body, drive controller, four wheels with
// visible tyres, a centre-of-mass marker and headlights, tuned by `settings`
// (check()ed first, so any values are safe). The registered template uses
// load_offroad_truck_settings().
//
//   OffroadTruck        Rigidbody, OffroadCarController; tag "Player"
//     Chassis, Cabin    BoxCollider + box MeshRenderer
//     CenterOfMass      marker read by the drive controller
//     Wheel FL/FR/RL/RR WheelCollider (FL and FR steer)
//     Tyre FL/...       the visible wheel, posed by its WheelCollider
//     Headlight L/R     spot Light and a glowing lens
void build_offroad_truck(engine::World& world, engine::GameObject& root,
                         OffroadTruckSettings settings);

}  // namespace content
