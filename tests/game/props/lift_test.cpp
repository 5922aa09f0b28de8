// The lift: 0.01 of its path a frame whatever the frame time or time scale,
// requests dropped while it moves, and no final write at the far end.
#include <gtest/gtest.h>

#include <vector>

#include "game/props/lift.h"
#include "game/props/props_fixture.h"

namespace {

// Steps one lift through the props fixture and compares its world height after each frame with the
// height the move should have reached. SetUp places the object, sets LiftHeight and runs a frame,
// after which the down and up positions are fixed. The tests then send requests and sample heights
// with run(), which advances the world n frames.
constexpr glm::vec3 k_rest{2.0f, 1.0f, -3.0f};
constexpr float k_height = 2.0f;

class LiftTest : public test::PropsFixture {
  protected:
    void SetUp() override {
        PropsFixture::SetUp();
        auto& o = world().create("Lift");
        o.transform().set_local_position(k_rest);
        lift = &o.add_component<game::Lift>();
        // Must be set before the frame below, as the expected UpPosition is k_rest plus this
        // height.
        lift->LiftHeight = k_height;
        frame();  // set-up before the first frame
    }
    float y() const { return lift->transform().position().y; }
    // Heights after each of the next n frames.
    std::vector<float> run(int n, double dt = 1.0 / 60.0) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            frame(dt);
            out.push_back(y());
        }
        return out;
    }
    game::Lift* lift = nullptr;
};

TEST_F(LiftTest, SetUpTakesTheRestPositionAndTheTopLiftHeightAboveIt) {
    EXPECT_EQ(lift->DownPosition, k_rest);
    EXPECT_EQ(lift->UpPosition, k_rest + glm::vec3(0.0f, k_height, 0.0f));
    EXPECT_FALSE(lift->Lifting);
    EXPECT_FALSE(lift->IsUp);
}

TEST_F(LiftTest, AMoveWritesTheRequestsFrameAndTheHundredAfterItAtAnyFrameRate) {
    for (double dt : {1.0 / 60.0, 1.0 / 15.0, 1.0 / 240.0}) {
        SCOPED_TRACE(dt);
        // One lift serves all three frame times, so each pass puts it back; with IsUp still true,
        // LiftUp would be ignored.
        lift->transform().set_position(k_rest);
        lift->IsUp = false;
        lift->LiftUp();
        EXPECT_EQ(y(), k_rest.y) << "the request's own frame writes the start";
        EXPECT_TRUE(lift->Lifting);
        EXPECT_TRUE(lift->IsUp) << "up already while moving up";
        const std::vector<float> ys = run(101, dt);
        float i = 0.0f;  // the same single-precision sum the lift keeps
        for (int f = 0; f < 100; ++f) {
            // Added up rather than computed as f * 0.01f, so rounding builds up as in the lift. A
            // hundred additions give about 0.9999993, so the last height is just under 1 + 2 = 3.
            i += 0.01f;
            EXPECT_FLOAT_EQ(ys[static_cast<std::size_t>(f)], k_rest.y + k_height * i) << f;
        }
        EXPECT_TRUE(ys[99] < k_rest.y + k_height) << "the hundredth write stops short of the top";
        EXPECT_FLOAT_EQ(ys[100], ys[99]) << "the 101st frame ends the move without a write";
        EXPECT_FALSE(lift->Lifting);
    }
}

TEST_F(LiftTest, RequestsDuringAMoveAreDroppedAndTheLiftNeverReverses) {
    lift->LiftUp();
    run(30);
    const float at = y();
    lift->LiftUp();    // a second LiftUp
    lift->LiftDown();  // LiftDown during the rise
    EXPECT_EQ(y(), at) << "neither restarts the move";
    // 30 + 80 frames outlast the 101 of one move. Had a request restarted it at frame 30, 80
    // frames would leave it still lifting.
    const std::vector<float> ys = run(80);
    for (std::size_t k = 1; k < ys.size(); ++k) {
        EXPECT_GE(ys[k], ys[k - 1]);
    }
    EXPECT_FALSE(lift->Lifting);
    EXPECT_TRUE(lift->IsUp);
    EXPECT_NEAR(y(), k_rest.y + k_height, 1e-4f);

    lift->LiftUp();  // already up
    EXPECT_FALSE(lift->Lifting);
    lift->LiftDown();
    EXPECT_TRUE(lift->Lifting);
    EXPECT_FALSE(lift->IsUp);
    run(101);
    EXPECT_FALSE(lift->Lifting);
    EXPECT_NEAR(y(), k_rest.y, 1e-4f);
}

TEST_F(LiftTest, LiftDownOnALiftThatIsDownDoesNothing) {
    lift->LiftDown();
    EXPECT_FALSE(lift->Lifting);
    run(5);
    EXPECT_EQ(y(), k_rest.y);
}

TEST_F(LiftTest, ItMovesWhileTheGameIsPaused) {
    session->engine().time().time_scale = 0.0;
    lift->LiftUp();
    const std::vector<float> ys = run(101);
    // One frame at time scale 0 still gives 1 + 2 * 0.01 = 1.02.
    EXPECT_FLOAT_EQ(ys[0], k_rest.y + k_height * 0.01f);
    EXPECT_FALSE(lift->Lifting);
    EXPECT_NEAR(y(), k_rest.y + k_height, 1e-4f);
}

}  // namespace
