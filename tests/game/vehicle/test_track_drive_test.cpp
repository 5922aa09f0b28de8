// The truck on TestTrack with real physics, in simulated time (frames of
// 1/60 s, physics at its fixed step).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/dev/test_track_layout.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/smooth_follow_c_sharp.h"

using game::Offroad_Wheel;
using game::OffroadCarController;
using game::SmoothFollowCSharp;

namespace {

namespace layout = content::test_track;

// Plays scripted driving on the test scene and checks what the truck does. Each fixture test gets
// its own session with the scene loaded; it sets the two axes and the space key with hold,
// advances simulated time with frames or seconds, then reads pose, velocity and wheel torques
// through the controller. Input stays as set until the next hold, so the order of hold, run and
// expect is what gives a check its meaning. The replay test stands apart from the fixture: it
// builds a session per run and compares hashes of the final pose.
class FinishListener : public engine::Behaviour {
  public:
    void on_trigger_enter(engine::Collider& other) override {
        if (other.game_object().compare_tag("FinishLine")) {
            ++crossings;
        }
    }
    int crossings = 0;
};

class TestTrackDrive : public ::testing::Test {
  protected:
    // A failed load is recorded but does not end set-up; the null check after it does. A fatal
    // failure here makes gtest skip the test body, so the tests can use controller without
    // checking it again.
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        EXPECT_TRUE(session->engine().scenes().load_now(layout::k_scene_name));
        controller = session->engine().world().find_component<OffroadCarController>();
        ASSERT_NE(controller, nullptr);
    }
    // Sets all three controls on every call, so nothing from an earlier phase of a test lingers:
    // hold(0, 0, true) also lets go of the throttle.
    void hold(float vertical, float horizontal, bool handbrake) {
        engine::Input& in = session->engine().input();
        in.set_axis("Vertical", vertical);
        in.set_axis("Horizontal", horizontal);
        in.set_key(engine::key::space, handbrake);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->engine().run_frame(1.0 / 60.0);
        }
    }
    // The added half rounds to the nearest frame, since the cast truncates: 0.99 s gives 59.4 +
    // 0.5 = 59.9, so 59 frames. Without it a product just under a whole number would lose a frame.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Changes the position only, and runs half a second with whatever input is in force. Call it
    // before the first hold, as the ramp and bump tests do, or the truck drives off while it
    // settles.
    void place(glm::vec3 at) {
        truck().set_position(at);
        frames(30);  // settle on the springs
    }

    engine::Transform& truck() { return controller->transform(); }
    glm::vec3 velocity() { return controller->rigidbody()->velocity(); }
    float speed() { return glm::length(velocity()); }
    // Signed, unlike speed(): the part of the velocity along the truck's nose, negative when it
    // rolls backwards and blind to sideways sliding.
    float forward_speed() { return glm::dot(velocity(), truck().forward()); }
    // Compares floats exactly, so a wheel counts only when its torque is BrakingTorque itself. A
    // torque between zero and that value satisfies neither this check nor no_wheel_braking.
    bool all_wheels_braking() {
        return std::all_of(
            controller->Wheels.begin(), controller->Wheels.end(),
            [this](const Offroad_Wheel& w) { return w.brakeTorq == controller->BrakingTorque; });
    }
    bool no_wheel_braking() {
        return std::all_of(controller->Wheels.begin(), controller->Wheels.end(),
                           [](const Offroad_Wheel& w) { return w.brakeTorq == 0.0f; });
    }

    std::unique_ptr<app::Session> session;
    // Borrowed from the session's world, so it must not be used once session is gone.
    OffroadCarController* controller = nullptr;
};

TEST_F(TestTrackDrive, TheSceneHasTheTruckTheCameraAndTheFinishLine) {
    engine::World& w = session->engine().world();
    EXPECT_EQ(session->store().get_int("Vehicle"), 0);  // only the garage writes it
    EXPECT_EQ(controller->Wheels.size(), 4u);
    EXPECT_EQ(controller->game_object().tag(), "Player");
    auto* camera = w.find_component<SmoothFollowCSharp>();
    ASSERT_NE(camera, nullptr);
    frames(2);
    EXPECT_EQ(camera->target.get(), &truck());
    EXPECT_NE(w.find_with_tag("FinishLine"), nullptr);
}

TEST_F(TestTrackDrive, FullThrottleFromRestReachesNearMaxSpeedAndNoFurther) {
    auto& listener = controller->game_object().add_component<FinishListener>();
    const float max_speed = controller->MaxSpeed;
    float fastest = 0.0f;
    hold(1, 0, false);
    // Each second is sampled: the largest sample must stay within MaxSpeed, the final one must
    // come near it. An up().y above 0.99 allows about 8 degrees of tilt.
    for (int s = 0; s < 40; ++s) {
        seconds(1);
        fastest = std::max(fastest, speed());
        EXPECT_GT(truck().up().y, 0.99f);
    }
    EXPECT_GT(speed(), 0.92f * max_speed);
    EXPECT_LE(fastest, max_speed);
    EXPECT_NEAR(truck().position().x, 0.0f, 0.5f);  // straight on a straight
    EXPECT_GT(truck().position().z, layout::k_finish_z);
    EXPECT_EQ(listener.crossings, 1);  // the finish-line trigger reached the truck's root
}

TEST_F(TestTrackDrive, TheHandbrakeStopsTheTruckAndHoldsItAgainstTheThrottle) {
    hold(1, 0, false);
    seconds(6);
    // Makes sure there is speed to lose; a truck that never moved would pass the stopping checks
    // below.
    ASSERT_GT(speed(), 10.0f);
    hold(0, 0, true);
    seconds(3);
    EXPECT_LT(speed(), 0.1f);
    EXPECT_TRUE(all_wheels_braking());
    // The resting place after the stop is the reference for the next phase, where two seconds of
    // throttle against the handbrake may shift the truck by less than 0.3 m.
    const float z = truck().position().z;
    hold(1, 0, true);
    seconds(2);
    EXPECT_LT(std::abs(truck().position().z - z), 0.3f);
    hold(1, 0, false);
    seconds(2);
    EXPECT_GT(forward_speed(), 3.0f);  // and lets go
}

TEST_F(TestTrackDrive, ReversingInputFirstBrakesThenReverses) {
    hold(1, 0, false);
    seconds(5);
    ASSERT_GT(forward_speed(), 8.0f);
    hold(-1, 0, false);
    frames(1);  // this frame's physics steps still used the throttle
    bool braked_while_rolling_forward = false;
    bool went_backwards_without_brakes = false;
    // Taken after the frame that still used the throttle, so the first comparison in the loop is
    // already between two braking frames.
    float previous = forward_speed();
    for (int i = 0; i < 6 * 60; ++i) {
        frames(1);
        const float v = forward_speed();
        // Speeds fall in three bands: above 1 m/s the truck must be slowing, below -2 m/s it
        // should be reversing with the brakes off, and the changeover between them is left
        // unchecked.
        if (v > 1.0f) {
            EXPECT_LE(v, previous + 1e-3f);  // never speeds up while going forward
            braked_while_rolling_forward = braked_while_rolling_forward || all_wheels_braking();
        }
        if (v < -2.0f) {
            // Overwritten on each such frame, so the last one decides, whereas the braking flag
            // above stays set once a single frame has met it.
            went_backwards_without_brakes = no_wheel_braking();
        }
        previous = v;
    }
    EXPECT_TRUE(braked_while_rolling_forward);
    EXPECT_TRUE(went_backwards_without_brakes);
    EXPECT_LT(forward_speed(), -4.0f);
}

TEST_F(TestTrackDrive, ClimbsTheTwentyDegreeRampAndComesBackDown) {
    place({layout::k_ramp_lane_x, 0.9f, layout::k_ramp_start_z - 20.0f});
    // The ramp length is measured along the slope, so the sine gives the height: at 20 degrees
    // every 10 m of slope rises about 3.4 m.
    const float deck = layout::k_ramp_length * std::sin(glm::radians(layout::k_ramp_degrees));
    float highest = 0.0f;
    float lowest_up = 1.0f;
    hold(1, 0, false);
    for (int i = 0; i < 12 * 60; ++i) {
        frames(1);
        highest = std::max(highest, truck().position().y);
        lowest_up = std::min(lowest_up, truck().up().y);
    }
    EXPECT_GT(highest, deck + 0.5f);  // on the deck, riding on its wheels
    // Allows about 32 degrees of tilt, which leaves room for the 20 degree slope (cosine 0.94) and
    // some pitching at its edges.
    EXPECT_GT(lowest_up, 0.85f);
    EXPECT_LT(truck().position().y, 1.2f);  // down again on the far side
    EXPECT_GT(truck().position().z, layout::k_ramp_start_z + 40.0f);
}

TEST_F(TestTrackDrive, RidesTheBumpsWithoutFlippingAtModerateSpeed) {
    place({layout::k_bumps_lane_x, 0.9f, layout::k_bumps_start_z - 15.0f});
    constexpr float k_moderate = 9.0f;  // m/s, about 32 km/h
    // The z of the last row: n rows have n - 1 gaps, so 5 rows at a 2 m cell would end 8 m past
    // the start.
    const float end = layout::k_bumps_start_z +
                      static_cast<float>(layout::k_bumps_rows - 1) * layout::k_bumps_cell;
    float lowest_up = 1.0f;
    // Stops at 20 s or 5 m past the last row, whichever comes first; the position check after the
    // loop tells a finished run from a timeout.
    for (int i = 0; i < 20 * 60 && truck().position().z < end + 5.0f; ++i) {
        // The bumps' cross-slope pushes the truck sideways; the driver
        // steers back toward the middle of the lane.
        const float heading = engine::math::delta_angle(0.0f, truck().euler_angles().y);
        const float off = truck().position().x - layout::k_bumps_lane_x;
        // Throttle is on or off around the target speed. Steering opposes both errors: 5 degrees
        // to the right and 0.5 m off to the right give -0.4 - 0.2 = -0.6, a left turn. The heading
        // term straightens the truck as it nears the middle, and the clamp keeps the axis within
        // its range.
        hold(forward_speed() < k_moderate ? 1.0f : 0.0f,
             std::clamp(-0.08f * heading - 0.4f * off, -1.0f, 1.0f), false);
        frames(1);
        lowest_up = std::min(lowest_up, truck().up().y);
    }
    EXPECT_GT(truck().position().z, end + 5.0f);
    EXPECT_GT(lowest_up, 0.9f);
    EXPECT_NEAR(truck().position().x, layout::k_bumps_lane_x, 3.0f);
}

TEST_F(TestTrackDrive, SteersTheWayTheStickPoints) {
    hold(1, 0, false);
    seconds(3);
    const float start_heading = truck().euler_angles().y;
    hold(0.3f, 1, false);
    seconds(1);
    // The signed difference keeps the result right when the heading wraps past 360 degrees.
    const float right_turn = engine::math::delta_angle(start_heading, truck().euler_angles().y);
    EXPECT_GT(right_turn, 20.0f);
    hold(0.3f, -1, false);
    seconds(2);
    const float left_turn = engine::math::delta_angle(start_heading, truck().euler_angles().y);
    // Both turns are measured from the same start heading, so the truck need not end up left of
    // it: after 45 degrees right, anything below 25 passes.
    EXPECT_LT(left_turn, right_turn - 20.0f);
    EXPECT_GT(truck().up().y, 0.95f);
}

// Runs a recorded drive in a fresh game and hashes where the truck ended.
std::uint64_t replay(const std::vector<std::array<float, 4>>& drive) {
    // A new session per call keeps the state of one run out of the next.
    app::Session session{app::Session::Config{}};
    EXPECT_TRUE(session.engine().scenes().load_now(layout::k_scene_name));
    auto* controller = session.engine().world().find_component<OffroadCarController>();
    for (const auto& [vertical, horizontal, handbrake, secs] : drive) {
        session.engine().input().set_axis("Vertical", vertical);
        session.engine().input().set_axis("Horizontal", horizontal);
        session.engine().input().set_key(engine::key::space, handbrake != 0.0f);
        for (int i = 0; i < static_cast<int>(secs * 60.0f); ++i) {
            session.engine().run_frame(1.0 / 60.0);
        }
    }
    const glm::vec3 p = controller->transform().position();
    const glm::quat q = controller->transform().rotation();
    // Seven floats in a plain array leave no padding, so the hashed bytes hold the pose and
    // nothing else. The comparison is bit for bit, with no tolerance for drift.
    const float pose[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the bytes
    unsigned char bytes[sizeof(pose)];
    std::memcpy(bytes, pose, sizeof(pose));
    for (unsigned char b : bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

TEST(TestTrackReplay, TheSameInputsGiveTheSameFinalPose) {
    // Each row is vertical, horizontal, handbrake (non-zero means held) and seconds; the whole
    // drive lasts 10.5 s, or 630 frames.
    const std::vector<std::array<float, 4>> drive = {{1, 0, 0, 3},     {0.8f, 0.6f, 0, 1.5f},
                                                     {1, -0.4f, 0, 2}, {0, 0, 1, 1},
                                                     {-1, 0.3f, 0, 2}, {1, 1, 0, 1}};
    const std::uint64_t first = replay(drive);
    EXPECT_EQ(replay(drive), first);
    auto nudged = drive;
    // Row 1, column 1 is the steering of the second phase, 0.6 before. A different hash here shows
    // that the equality above does not come from a hash that ignores the drive.
    nudged[1][1] = 0.61f;  // a hair more steering once
    EXPECT_NE(replay(nudged), first);
}

}  // namespace
