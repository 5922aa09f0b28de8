#include <cmath>
#include <string_view>

#include "content/vehicles/offroad_truck_settings.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

int vehicle_settings(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::OffroadTruckSettings settings;
    content::parse_offroad_truck_settings(text, settings);
    content::check(settings);
    // Whatever the file said, what reaches the physics is finite.
    if (!std::isfinite(settings.MotorPower) || !std::isfinite(settings.MaxSpeed) ||
        !std::isfinite(settings.BrakingTorque) || !std::isfinite(settings.SteeringAngle)) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace fuzz
