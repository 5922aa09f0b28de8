// Registers the catalogue's entry 3, tuned by content/data/vehicles/rock_crawler.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(3, "vehicles/rock_crawler.json");
}  // namespace
}  // namespace content
