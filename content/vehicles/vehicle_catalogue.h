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
//
// price is what the garage charges for it, in cash (the first is always
// owned and costs nothing); a level pays 150.
struct VehicleEntry {
    std::string_view template_name;
    std::string_view model_template;
    std::string_view display_name;
    int wheel_count;
    int price;
};

inline constexpr int k_vehicle_count = 7;

inline constexpr std::array<VehicleEntry, k_vehicle_count> k_vehicles = {{
    {"OffroadTruck", "OffroadTruckModel", "Moor Truck", 4, 0},
    {"DuneBuggy", "DuneBuggyModel", "Dune Buggy", 4, 1500},
    {"TrailJeep", "TrailJeepModel", "Trail Jeep", 4, 2500},
    {"RockCrawler", "RockCrawlerModel", "Rock Crawler", 4, 4000},
    {"PickupRunner", "PickupRunnerModel", "Pickup Runner", 4, 5500},
    {"SixWheelHauler", "SixWheelHaulerModel", "Six-Wheel Hauler", 6, 7500},
    {"Expedition6x6", "Expedition6x6Model", "Expedition 6x6", 6, 10000},
}};

}  // namespace content
