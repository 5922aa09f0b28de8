// Registers the catalogue's entry 6, tuned by content/data/vehicles/expedition_6x6.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(6, "vehicles/expedition_6x6.json");
}  // namespace
}  // namespace content
