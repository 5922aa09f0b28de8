// The tyre's grip curve: all of a small demand, then a smooth, rising
// approach to the grip that never passes it, and no nonsense from a demand
// that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/wheeled_vehicle.h"

namespace {

TEST(TyreGrip, GivesSmallDemandsInFullAndRoundsOffTowardTheGrip) {
    using engine::tyre_grip_share;
    struct Row {
        float demand;
        float low;
        float high;
    };
    const Row rows[] = {
        {0.0f, 0.0f, 0.0f},
        {0.3f, 0.3f, 0.3f},
        {0.7f, 0.7f, 0.7f},
        {1.0f, 0.9f, 0.95f},
        {2.0f, 0.99f, 1.0f},
        {100.0f, 0.999f, 1.0f},
        {-1.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, 1.0f},
    };
    for (const Row& r : rows) {
        const float g = tyre_grip_share(r.demand);
        EXPECT_GE(g, r.low) << r.demand;
        EXPECT_LE(g, r.high) << r.demand;
    }
    // Never falling, with no step or kink where the rounding begins.
    float last = 0.0f;
    float last_slope = 1.0f;
    for (float d = 0.01f; d < 4.0f; d += 0.01f) {
        const float g = tyre_grip_share(d);
        const float slope = (g - last) / 0.01f;
        EXPECT_GE(g, last) << d;  // never dropping away (float-flat near the grip)
        EXPECT_LE(slope, last_slope + 0.02f) << d;
        EXPECT_LT(std::abs(slope - last_slope), 0.05f) << d;
        last = g;
        last_slope = slope;
    }
}

}  // namespace
