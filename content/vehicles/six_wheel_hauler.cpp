// Registers the catalogue's entry 5, tuned by content/data/vehicles/six_wheel_hauler.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(5, "vehicles/six_wheel_hauler.json");
}  // namespace
}  // namespace content
