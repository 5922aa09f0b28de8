/*
 * Parses raw bytes into vehicle settings, runs the check over them and traps if one of the four
 * values tested is not finite.
 */
#include <cmath>
#include <string_view>

#include "content/vehicles/vehicle_settings.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

int vehicle_settings(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::VehicleSettings settings;
    content::parse_vehicle_settings(text, settings, "fuzzed.json");
    // The parse result is not consulted, so settings from a refused text are checked too.
    content::check(settings, "fuzzed.json");
    // Whatever the file said, what reaches the physics is finite.
    if (!std::isfinite(settings.MotorPower) || !std::isfinite(settings.MaxSpeed) ||
        !std::isfinite(settings.BrakingTorque) || !std::isfinite(settings.SteeringAngle)) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace fuzz
