// Registers the catalogue's entry 0, tuned by content/data/vehicles/offroad_truck.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(0, "vehicles/offroad_truck.json");
}  // namespace
}  // namespace content
