// Registers the catalogue's entry 1, tuned by content/data/vehicles/dune_buggy.json.
#include "content/vehicles/vehicle_builder.h"

namespace content {
namespace {
[[maybe_unused]] const bool k_registered = register_vehicle(1, "vehicles/dune_buggy.json");
}  // namespace
}  // namespace content
