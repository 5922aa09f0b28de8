// Registers the catalogue's entry 4, tuned by content/data/vehicles/pickup_runner.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(4, "vehicles/pickup_runner.json");
}  // namespace
}  // namespace content
