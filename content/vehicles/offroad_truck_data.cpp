/*
 * Fetches the truck's embedded JSON text, giving an empty view when there is none.
 */
#include <string_view>

#include "content/embedded_data.h"
#include "content/vehicles/offroad_truck_settings.h"

namespace content {

std::string_view offroad_truck_data() {
    return embedded_data("offroad_truck.json").value_or(std::string_view{});
}

}  // namespace content
