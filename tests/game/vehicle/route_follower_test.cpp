// The route both pilots drive by: points pass when reached or driven past
// on a wide line, the look point walks round corners and stops at the
// goal, and only the corners the driver counts slow it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/vehicle/route_follower.h"

namespace {

// Straight ahead to z = 20, then a 45 degree bend toward +x.
const std::vector<glm::vec3> k_route{{0, 0, 10}, {0, 0, 20}, {10, 0, 30}};

TEST(RouteFollower, PassesWhatIsReachedOrDrivenPastAndArrivesAtTheLast) {
    struct Case {
        const char* what;
        glm::vec3 position;
        int target_before;
        int target_after;
        bool arrived;
    };
    const Case cases[] = {
        {"still short of the first", {0, 0, -20}, 0, 0, false},
        {"within reach of the first", {0, 0, 6}, 0, 1, false},
        {"wide of the first but past it", {8, 0, 11}, 0, 1, false},
        {"wide of a corner and not yet past it", {8, 0, 11}, 1, 1, false},
        {"at the goal", {10, 0, 29}, 2, 2, true},
        {"an index past the route, as a script may set", {0, 0, 0}, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int target = c.target_before;
        bool arrived = false;
        game::RouteFollower(k_route, target, arrived).advance(c.position, 5.0f);
        EXPECT_EQ(target, c.target_after);
        EXPECT_EQ(arrived, c.arrived);
    }
}

TEST(RouteFollower, LookPointWalksRoundCornersAndStopsAtTheGoal) {
    int target = 1;
    bool arrived = false;
    const game::RouteFollower route(k_route, target, arrived);
    const float diagonal = std::sqrt(200.0f);
    // From beside the first leg: onto the line, along it, round the corner.
    const glm::vec3 round = route.look_point({3, 0, 15}, 5.0f + diagonal * 0.5f);
    EXPECT_NEAR(round.x, 5.0f, 1e-3f);
    EXPECT_NEAR(round.z, 25.0f, 1e-3f);
    const glm::vec3 end = route.look_point({3, 0, 15}, 500.0f);
    EXPECT_NEAR(end.x, 10.0f, 1e-3f);
    EXPECT_NEAR(end.z, 30.0f, 1e-3f);
    // An index past the route still looks toward the goal, reading nothing
    // beyond the route's end.
    target = 7;
    const glm::vec3 past = route.look_point({10, 0, 20}, 4.0f);
    EXPECT_NEAR(past.x, 10.0f, 1e-3f);
    EXPECT_NEAR(past.z, 24.0f, 1e-3f);
}

TEST(RouteFollower, OnlyCountedCornersMakeTheBend) {
    int target = 0;
    bool arrived = false;
    const game::RouteFollower route(k_route, target, arrived);
    const auto within = [&](float reach) {
        return route.sharpest_bend({0, 0, 0},
                                   [reach](glm::vec3, float metres) { return metres <= reach; });
    };
    EXPECT_NEAR(within(15.0f), 0.0f, 1e-4f);  // the straight corner at z = 10 only
    EXPECT_NEAR(within(25.0f), 3.14159265f / 4.0f, 1e-4f);
    const float unseen =
        route.sharpest_bend({0, 0, 0}, [](glm::vec3 corner, float) { return corner.z < 15.0f; });
    EXPECT_NEAR(unseen, 0.0f, 1e-4f);
}

}  // namespace
