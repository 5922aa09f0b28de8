#pragma once

#include <array>
#include <string_view>

namespace content {

// The seven vehicles of the game in garage order. Every vehicle list of the
// game (the garage's entries and models, the gameplay scenes' `Cars`, the
// chase camera's `vehicles`) uses this order: index i is owned when
// "Vehicle<i+1>" holds 1 and is chosen as "Vehicle" = i + 1.
//
// Each vehicle registers two templates in engine::Resources from its own
// file under content/vehicles/:
//   template_name  the drivable vehicle (rigid body, drive controller,
//                  wheel colliders, suspension rig, headlights; tag "Player")
//   model_template the same look with no physics and no behaviours, for the
//                  garage turntable and other showcases
struct VehicleEntry {
    std::string_view template_name;
    std::string_view model_template;
    std::string_view display_name;
    int wheel_count;
};

inline constexpr int k_vehicle_count = 7;

inline constexpr std::array<VehicleEntry, k_vehicle_count> k_vehicles = {{
    {"OffroadTruck", "OffroadTruckModel", "Moor Truck", 4},
    {"DuneBuggy", "DuneBuggyModel", "Dune Buggy", 4},
    {"TrailJeep", "TrailJeepModel", "Trail Jeep", 4},
    {"RockCrawler", "RockCrawlerModel", "Rock Crawler", 4},
    {"PickupRunner", "PickupRunnerModel", "Pickup Runner", 4},
    {"SixWheelHauler", "SixWheelHaulerModel", "Six-Wheel Hauler", 6},
    {"Expedition6x6", "Expedition6x6Model", "Expedition 6x6", 6},
}};

}  // namespace content
