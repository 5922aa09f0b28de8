// The shaking platform's triangle wave, its restart from PhaseOffset and its
// glide back to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/props/props_fixture.h"
#include "game/props/shaking_platform.h"

namespace {

// Runs a shaking platform at a fixed 0.02 s frame, so each expected height follows from speed,
// height and frame count. make() sets the tuning and runs one frame but leaves the platform
// unstarted; tests then start or stop it and read its height. Rest is at y 0, so y divided by
// ShakingHeight is the share of the travel.
constexpr glm::vec3 k_rest{5.0f, 0.0f, 0.0f};
constexpr double k_dt = 1.0 / 50.0;  // a frame is 0.02 of travel at speed 1

class ShakingTest : public test::PropsFixture {
  protected:
    void make(float speed, float height, float phase) {
        auto& o = world().create("Platform");
        o.transform().set_local_position(k_rest);
        platform = &o.add_component<game::ShakingPlatform>();
        platform->ShakingSpeed = speed;
        platform->ShakingHeight = height;
        platform->PhaseOffset = phase;
        frame(k_dt);
    }
    float y() const { return platform->transform().position().y; }
    game::ShakingPlatform* platform = nullptr;
};

TEST_F(ShakingTest, ANeverStartedPlatformSitsExactlyAtRestAndHoldsThere) {
    make(1.0f, 1.0f, 0.5f);
    platform->transform().set_position(k_rest +
                                       glm::vec3(0.0f, 3.0f, 0.0f));  // something pushes it
    frames(20, k_dt);
    EXPECT_EQ(platform->transform().position(), k_rest);
    // Still zero because StartShaking is what fills UpPos.
    EXPECT_EQ(platform->UpPos, glm::vec3(0.0f));
}

TEST_F(ShakingTest, PhaseHalfStartsHalfWayAndGoesUpThenRunsATriangleWave) {
    make(1.0f, 1.0f, 0.5f);
    platform->StartShaking();
    EXPECT_EQ(platform->UpPos, k_rest + glm::vec3(0.0f, 1.0f, 0.0f));
    frame(k_dt);
    EXPECT_NEAR(y(), 0.52f, 1e-4f) << "half-way and rising";
    EXPECT_TRUE(platform->GoingUp);
    // Four seconds: constant speed (0.02 a frame) between rest and top,
    // turning at each end, one full cycle every 2 / speed = 2 seconds.
    std::vector<int> tops, bottoms;
    float prev = y();
    for (int f = 1; f <= 200; ++f) {
        frame(k_dt);
        EXPECT_LE(std::abs(y() - prev), 0.02f + 1e-5f) << f;
        EXPECT_GE(y(), 0.0f);
        EXPECT_LE(y(), 1.0f);
        // Exact comparison on purpose: each turn must land on the end itself, for one frame. From
        // 0.52 at 0.02 a frame, tops fall near frames 25 and 125, bottoms near 75 and 175.
        if (y() == 1.0f) {
            tops.push_back(f);
        }
        if (y() == 0.0f) {
            bottoms.push_back(f);
        }
        prev = y();
    }
    ASSERT_EQ(tops.size(), 2u);
    ASSERT_EQ(bottoms.size(), 2u);
    EXPECT_NEAR(tops[0], 25, 1) << "the rest of the way up first";
    EXPECT_NEAR(bottoms[0] - tops[0], 50, 1);
    EXPECT_NEAR(tops[1] - tops[0], 100, 2);
}

TEST_F(ShakingTest, AStopAtTheTopGlidesDownAtTheShakingSpeedAndStays) {
    make(0.5f, 2.0f, 0.0f);
    platform->StartShaking();
    frames(100, k_dt);  // 2 s at half the travel a second: the top
    ASSERT_NEAR(y(), 2.0f, 1e-4f);
    platform->StopShaking();
    frame(k_dt);
    // The glide covers 0.5 * 0.02 = 0.01 of the height a frame, so the first step goes from 2 to
    // 1.98.
    EXPECT_NEAR(y(), 2.0f * (1.0f - 0.01f), 1e-4f);
    frames(99, k_dt);
    EXPECT_NEAR(y(), 0.0f, 1e-4f);
    frames(50, k_dt);
    EXPECT_EQ(platform->transform().position(), k_rest) << "and stays at rest";
}

TEST_F(ShakingTest, AStartWhileSettlingRestartsFromThePhaseGoingUp) {
    make(1.0f, 1.0f, 0.25f);
    platform->StartShaking();
    // From 0.25 the top is reached at about frame 38, so the platform is already descending here
    // and GoingUp below has to be set again by the restart.
    frames(40, k_dt);
    platform->StopShaking();
    frames(5, k_dt);
    platform->StartShaking();
    EXPECT_FLOAT_EQ(platform->t, 0.25f);
    EXPECT_TRUE(platform->GoingUp);
    frame(k_dt);
    EXPECT_NEAR(y(), 0.27f, 1e-4f);
}

}  // namespace
