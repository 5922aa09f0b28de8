// The chase camera against a target the test places by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/math/math.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/smooth_follow_c_sharp.h"
#include "support/engine_fixture.h"

using game::SmoothFollowCSharp;

namespace {

using engine::GameObject;
namespace math = engine::math;

// Sixty frames a second. A damping rate times this is the share of the remaining gap closed in one
// frame: a rate of 30 closes half, a rate of 2 a thirtieth.
constexpr double k_frame = 1.0 / 60.0;

// Runs the camera through whole engine frames rather than calling the component directly. Each
// test calls make() first, moves the target or changes the settings, then calls frame() and reads
// the camera's transform; the object pointers are null until make() has run.
class ChaseCamera : public test::EngineFixture {
  protected:
    // Two vehicles and the camera; "Vehicle" chooses between them at set-up.
    SmoothFollowCSharp& make(int chosen) {
        // Numbers count from one, in the order of the vehicles list below: 2 follows the second
        // entry. The store has to hold the number before the component is set up.
        store.set_int("Vehicle", chosen);
        engine::World& w = eng->world();
        engine::World::ConstructionScope scope(w);
        first = &w.create("First");
        second = &w.create("Second");
        second->transform().set_local_position({50, 0, 0});
        camera = &w.create("Camera");
        camera->transform().set_local_position(camera_start);
        auto& follow = camera->add_component<SmoothFollowCSharp>();
        follow.vehicles = {first->transform(), second->transform()};
        return follow;
    }
    void frame(double dt = k_frame) { eng->run_frame(dt); }
    float heading() const { return camera->transform().euler_angles().y; }
    // Horizontal distance from the camera to the target.
    float behind(const GameObject& target) const {
        glm::vec3 d = target.transform().position() - camera->transform().position();
        d.y = 0;
        return glm::length(d);
    }

    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* camera = nullptr;
    glm::vec3 camera_start{3, 4, 5};
};

TEST_F(ChaseCamera, FollowsTheVehicleNumberedInTheStore) {
    SmoothFollowCSharp& follow = make(2);
    frame();
    EXPECT_EQ(follow.target.get(), &second->transform());
    EXPECT_NEAR(behind(*second), follow.distance, 1e-4f);
}

TEST_F(ChaseCamera, AVehicleNumberOutsideTheListChoosesNoneAndTheCameraStays) {
    // With two vehicles the valid numbers are 1 and 2, so these are the values just below and just
    // above the range, and a negative one.
    for (int chosen : {0, 3, -1}) {
        SCOPED_TRACE(chosen);
        SmoothFollowCSharp& follow = make(chosen);
        frame();
        frame();
        EXPECT_FALSE(follow.target);
        EXPECT_EQ(camera->transform().position(), camera_start);
        // The engine outlives the loop pass, so the old vehicles and camera must go before make()
        // builds the next set.
        eng->world().destroy_all();
    }
}

TEST_F(ChaseCamera, SitsBehindAlongTheDampedHeadingAndLooksAtTheTarget) {
    SmoothFollowCSharp& follow = make(1);
    first->transform().set_euler_angles({0, 90, 0});  // facing +x
    follow.rotationDamping = 1000;                    // settle at once
    follow.heightDamping = 1000;
    frame();
    const glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -follow.distance, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, follow.height, 1e-4f);
    const glm::vec3 to_target = glm::normalize(first->transform().position() - p);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), to_target), 1.0f, 1e-5f);
}

TEST_F(ChaseCamera, LookAheadAimsPastTheTargetAlongTheHeadingFromTheSamePlace) {
    SmoothFollowCSharp& follow = make(1);
    first->transform().set_euler_angles({0, 90, 0});  // facing +x
    follow.rotationDamping = 1000;
    follow.heightDamping = 1000;
    follow.lookAhead = 9.0f;
    frame();
    const glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -follow.distance, 1e-3f);  // where it sits does not change
    EXPECT_NEAR(p.y, follow.height, 1e-4f);
    // The heading is +x, so looking 9 ahead moves the aim point to x = 9 while the camera stays at
    // x = -distance.
    const glm::vec3 aim = first->transform().position() + glm::vec3(9.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(aim - p)), 1.0f, 1e-5f);
}

TEST_F(ChaseCamera, DistanceZeroLooksStraightDownFromTheDampedHeight) {
    SmoothFollowCSharp& follow = make(1);
    first->transform().set_position({4, 1, -2});
    follow.distance = 0;
    follow.height = 12;
    const float start_height = camera_start.y;
    frame();
    const glm::vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
    // The wanted height is 1 + 12 = 13 and the camera starts at 4, so one frame covers the share t
    // of a gap of 9.
    const float t = follow.heightDamping * static_cast<float>(k_frame);
    EXPECT_NEAR(p.y, start_height + (13.0f - start_height) * t, 1e-4f);
    EXPECT_NEAR(camera->transform().forward().y, -1.0f, 1e-5f);
}

TEST_F(ChaseCamera, TurningFrom350To10SwingsTwentyDegreesThroughNorth) {
    SmoothFollowCSharp& follow = make(1);
    first->transform().set_euler_angles({0, 350, 0});
    follow.rotationDamping = 1000;
    frame();
    EXPECT_NEAR(heading(), 350.0f, 1e-3f);
    // Half of the way in one frame: 350 + 10 = 360, that is 0 - not 180.
    follow.rotationDamping = 30.0f;
    first->transform().set_euler_angles({0, 10, 0});
    frame();
    // Compared as an angle, because a heading a hair short of north may read as just under 360.
    EXPECT_NEAR(std::abs(math::delta_angle(heading(), 0.0f)), 0.0f, 1e-3f);
    frame();
    // The second frame halves what is left: from 0 toward 10 gives 5.
    EXPECT_NEAR(math::delta_angle(heading(), 5.0f), 0.0f, 1e-3f);
}

TEST_F(ChaseCamera, ALongFrameSnapsHeadingAndHeight) {
    SmoothFollowCSharp& follow = make(1);
    first->transform().set_euler_angles({0, 120, 0});
    first->transform().set_position({0, 2, 0});
    // 3 is the lowest rate that closes the gap in one frame of this length; a rate of 2 would
    // cover only 2 x 1/3 of it.
    follow.rotationDamping = 3;
    follow.heightDamping = 3;
    frame(1.0);  // counted as 1/3 s: 3 x 1/3 = 1
    EXPECT_NEAR(math::delta_angle(heading(), 120.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 2.0f + follow.height, 1e-4f);
}

TEST_F(ChaseCamera, WhilePausedItKeepsHeadingAndHeightButTracksTheTarget) {
    SmoothFollowCSharp& follow = make(1);
    follow.rotationDamping = 1000;
    follow.heightDamping = 1000;
    frame();
    const float h = camera->transform().position().y;
    // Scaled time stands still, so the damping share is zero; the position is still worked out
    // afresh from the target and the kept heading of 0, which puts the camera at z = 7 - distance.
    eng->time().time_scale = 0;
    first->transform().set_euler_angles({0, 90, 0});
    first->transform().set_position({5, 3, 7});
    frame();
    EXPECT_NEAR(heading(), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, h, 1e-5f);
    EXPECT_NEAR(camera->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera->transform().position().z, 7.0f - follow.distance, 1e-4f);
}

TEST_F(ChaseCamera, HeightIsApproachedGraduallyWhileDistanceJumps) {
    SmoothFollowCSharp& follow = make(1);
    follow.distance = 6.5f;
    follow.height = 3.5f;
    follow.heightDamping = 1000;
    frame();
    follow.heightDamping = 2;
    follow.height = 12;
    follow.distance = 0;
    frame();
    EXPECT_NEAR(behind(*first), 0.0f, 1e-4f);  // the new distance at once
    float previous = camera->transform().position().y;
    const float step = follow.heightDamping * static_cast<float>(k_frame);
    // With a rate of 2 the share is 1/30, so the first frame climbs 8.5 / 30, from 3.5 to about
    // 3.78.
    EXPECT_NEAR(previous, 3.5f + (12.0f - 3.5f) * step, 1e-4f);
    for (int i = 0; i < 60; ++i) {
        frame();
        const float y = camera->transform().position().y;
        EXPECT_GT(y, previous);
        EXPECT_LT(y, 12.0f);
        previous = y;
    }
    // Each frame leaves 29/30 of the gap; after 61 frames about 1.1 of the 8.5 remains, a height
    // near 10.9.
    EXPECT_GT(previous, 10.5f);  // most of the way after a second
}

TEST_F(ChaseCamera, ATargetThatIsDestroyedLeavesTheCameraWhereItWas) {
    make(1);
    frame();
    eng->world().destroy(*first);
    frame();  // it leaves at the end of this frame
    // Recorded only after the frame that removes the target, since the camera may still follow it
    // during that frame.
    const glm::vec3 p = camera->transform().position();
    frame();
    frame();
    EXPECT_EQ(camera->transform().position(), p);
}

}  // namespace
