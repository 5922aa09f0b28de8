// A tap of a steering key at top speed is a correction a player can make:
// after 0.1 s of Right no vehicle spins, settles, and stays within a 12 m
// strip (6 m either side of the line it was on) for the two seconds a
// player takes to see it and answer; a 0.5 s tap turns it further than the
// short one, so the keys still steer at speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tools/tap_response.h"
#include "content/vehicles/vehicle_catalogue.h"

namespace {

constexpr float k_half_strip = 6.0f;

class TapAtTopSpeed : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TapAtTopSpeed, ShortTapNeitherSpinsNorLeavesTheStripOnDirtOrSnow) {
    const int number = static_cast<int>(GetParam()) + 1;
    for (const bool snow : {false, true}) {
        SCOPED_TRACE(snow ? "snow" : "dirt");
        const app::TapResponse tap = app::measure_tap(number, snow, 0.1f);
        EXPECT_FALSE(tap.spun) << "heading change " << tap.heading_change;
        EXPECT_LT(tap.offset_two_seconds, k_half_strip);
        EXPECT_GT(tap.heading_change, 0.0f);  // Right turns right
        const app::TapResponse longer = app::measure_tap(number, snow, 0.5f);
        EXPECT_GT(longer.heading_change, tap.heading_change);
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, TapAtTopSpeed,
                         ::testing::Range<std::size_t>(0, content::k_vehicle_count),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return std::string(content::k_vehicles[param.param].template_name);
                         });

}  // namespace
