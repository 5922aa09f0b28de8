// The walls on the outside of the first bends turn a vehicle back onto the
// course: run at them at a bend's speeds and angles, no vehicle of the
// garage goes over or through one as the level files build them. A wall
// low enough for the wheels to ride up (the 0.7 m block the courses had)
// is crossed, which shows the measure sees a vault when there is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/tools/wall_hit.h"
#include "content/levels/level_catalogue.h"
#include "content/vehicles/vehicle_catalogue.h"

namespace {

// The lowest and the thinnest of all the courses' walls, put together: if
// that one turns every vehicle back, each wall of every level does.
content::CoursePiece weakest_course_wall() {
    content::CoursePiece weakest;
    weakest.kind = content::CoursePiece::Kind::rock;  // none found yet
    for (const content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            const auto level = content::load_level_record(set, n);
            for (const content::CoursePiece& p :
                 level ? level->pieces : decltype(level->pieces){}) {
                if (p.kind != content::CoursePiece::Kind::wall) {
                    continue;
                }
                if (weakest.kind != content::CoursePiece::Kind::wall) {
                    weakest = p;
                }
                weakest.height = std::min(weakest.height, p.height);
                weakest.width = std::min(weakest.width, p.width);
            }
        }
    }
    return weakest;
}

class CourseWall : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CourseWall, TurnsTheVehicleBackAtABendsSpeedsAndAngles) {
    const content::CoursePiece wall = weakest_course_wall();
    ASSERT_EQ(wall.kind, content::CoursePiece::Kind::wall);
    const int number = static_cast<int>(GetParam()) + 1;
    for (const float speed : {15.0f, 24.0f}) {
        for (const float angle : {10.0f, 25.0f, 45.0f}) {
            SCOPED_TRACE(std::to_string(speed) + " m/s at " + std::to_string(angle) + " deg");
            const app::WallHit hit =
                app::measure_wall_hit(number, speed, angle, wall.height, wall.width);
            EXPECT_FALSE(hit.crossed) << "rose " << hit.peak_height << " m";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, CourseWall,
                         ::testing::Range<std::size_t>(0, content::k_vehicle_count),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return std::string(content::k_vehicles[param.param].template_name);
                         });

TEST(CourseWallMeasure, SeesTheTruckRideOverAWallAsLowAsItsWheels) {
    const app::WallHit hit = app::measure_wall_hit(1, 24.0f, 25.0f, 0.7f, 0.5f);
    EXPECT_TRUE(hit.crossed);
}

}  // namespace
