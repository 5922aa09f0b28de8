#pragma once

#include <vector>

#include "content/vehicles/vehicle_settings.h"
#include "game/vehicle/offroadwheel.h"
#include "game/vehicle/other_offroad_elements.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The visible suspension rig of a vehicle, built from primitive meshes:
// solid axles from wheel to wheel (each with its differential), steering
// knuckles and hubs, trailing arms, shock absorbers with coil springs,
// drive shafts from a transfer case to each axle, tie rods, a drag link from
// the steering box, and the steering column and wheel.
struct SuspensionRig {
    std::vector<game::OffroadWheel> wheels;  // in the rig's wheel order
    game::OtherOffroadElements elements;
    // The geometry the parts were built for (the tuning panel's values).
    float suspension_width = 0.0f;
    float absorbers_offset = 0.0f;
    float wheels_radius = 0.0f;  // wheel scale; the collider radius is 0.4 times this
    float wheels_width = 0.0f;
};

// The wheel model's width at a WheelsWidth of 1, metres.
inline constexpr float k_wheel_model_width = 0.3f;

// Builds the rig's parts under `root` (the vehicle's root, posed as built)
// for the wheels of `settings`, every part at its rest pose with the wheels
// sagged on their springs by `rest_drop` metres below the suspension's top.
// `wheel_objects` holds, per wheel, the object that carries (or, for a
// model, would carry) its wheel collider; it is placed here.
SuspensionRig build_suspension_rig(engine::World& world, engine::GameObject& root,
                                   const VehicleSettings& settings, float rest_drop,
                                   const std::vector<engine::GameObject*>& wheel_objects);

// Faces every pair of parts that face each other and stretches the springs,
// as the rig's validation step does: the rest pose of a rig that has no
// behaviour to pose it (the garage's models).
void pose_rig_at_rest(SuspensionRig& rig, const engine::GameObject& root);

}  // namespace content
