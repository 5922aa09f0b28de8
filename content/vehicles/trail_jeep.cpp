// Registers the catalogue's entry 2, tuned by content/data/vehicles/trail_jeep.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(2, "vehicles/trail_jeep.json");
}  // namespace
}  // namespace content
