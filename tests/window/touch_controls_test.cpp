// The touch-controls input layer: keyboard, pad and on-screen controls
// into the named axes and the handbrake key, without a window.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/input/key_code.h"
#include "services/touch_controls/touch_controls.h"
#include "support/engine_fixture.h"

namespace {

using touch_controls::TouchControls;

class Touch : public test::EngineFixture {
  protected:
    Touch() {
        devices.window_width = 640;  // the canvas at a third
        devices.window_height = 360;
        controls = std::make_unique<TouchControls>(devices, &store);
        attached.push_back(eng->input().add_source(controls.get()));
    }

    float axis(const char* name) const { return eng->input().get_axis(name); }
    // A finger on the centre of a canvas rectangle.
    void touch(const engine::Rect& r, float dx = 0.0f) {
        devices.touch_seen = true;
        devices.touch_count = 1;
        devices.touches[0] =
            engine::TouchPoint{1, {(r.center_x() + dx) / 3.0f, r.center_y() / 3.0f}};
    }
    void lift() { devices.touch_count = 0; }
    void player_in_play() { world().create("Truck").add_component<engine::PlayerAvatar>(); }

    engine::DeviceState devices;
    std::unique_ptr<TouchControls> controls;
};

TEST_F(Touch, KeysEaseTheAxesInSnapThroughZeroAndEaseOut) {
    devices.keys[engine::key::w] = true;
    // Input is read before the frame's clock moves, so each frame eases by
    // the previous frame's time: six steps of 1/60 s at 3 a second.
    frames(7);
    EXPECT_NEAR(axis("Vertical"), 0.3f, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f);
    devices.keys[engine::key::w] = false;
    devices.keys[engine::key::down_arrow] = true;
    frames(1);
    EXPECT_LT(axis("Vertical"), 0.0f) << "reversing starts from zero, not from full ahead";
    devices.keys[engine::key::down_arrow] = false;
    devices.keys[engine::key::left_arrow] = true;
    frames(60);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);
    devices.keys[engine::key::left_arrow] = false;
    devices.keys[engine::key::d] = true;
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1.0f);
}

TEST_F(Touch, SpaceThePadsSouthButtonAndTheOnScreenHandbrakeHoldKey32) {
    player_in_play();
    controls->show_on_screen(true);
    devices.keys[engine::key::space] = true;
    frames(1);
    EXPECT_TRUE(eng->input().get_key(engine::key::space));
    devices.keys[engine::key::space] = false;
    devices.pad.connected = true;
    devices.pad.south = true;
    frames(1);
    EXPECT_TRUE(eng->input().get_key(engine::key::space));
    devices.pad.south = false;
    frames(1);
    EXPECT_FALSE(eng->input().get_key(engine::key::space));
    touch(TouchControls::k_handbrake);
    frames(1);
    EXPECT_TRUE(eng->input().get_key(engine::key::space));

    devices.pad.east = true;  // B: the phone's back key
    frames(1);
    EXPECT_TRUE(eng->input().get_key(engine::key::escape));
    devices.pad.east = false;
    devices.keyboard_captured = true;  // a tool's text field has the keys
    devices.keys[engine::key::escape] = true;
    devices.keys[engine::key::w] = true;
    frames(10);
    EXPECT_FALSE(eng->input().get_key(engine::key::escape));
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(Touch, PedalsAndTheSteeringPadDriveWhileAPlayerIsInPlay) {
    touch(TouchControls::k_accelerator);
    frames(1);
    EXPECT_EQ(axis("Vertical"), 0.0f) << "no player: no on-screen controls";
    player_in_play();
    frames(1);
    EXPECT_TRUE(controls->on_screen_shown()) << "a finger was seen";
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f);
    touch(TouchControls::k_brake);
    frames(1);
    EXPECT_FLOAT_EQ(axis("Vertical"), -1.0f);
    touch(TouchControls::k_steer_pad, 100.0f);
    frames(1);
    EXPECT_GT(axis("Horizontal"), 0.3f);
    EXPECT_LT(axis("Horizontal"), 1.0f);
    touch(TouchControls::k_steer_pad, -250.0f);
    frames(1);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f) << "far left is full lock";
    lift();
    frames(1);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(Touch, TheSwitchPicksTheButtonSetAndRemembersIt) {
    player_in_play();
    touch(TouchControls::k_switch);
    frames(3);  // held: one switch, not one a frame
    EXPECT_EQ(controls->steering(), TouchControls::Steering::buttons);
    EXPECT_EQ(store.get_int(TouchControls::k_steering_key), 1);
    touch(TouchControls::k_right_button);
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1.0f);
    touch(TouchControls::k_steer_pad, -200.0f);  // where the pad was: the left button now
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);

    TouchControls again(devices, &store);
    EXPECT_EQ(again.steering(), TouchControls::Steering::buttons)
        << "the choice survives a restart";
}

TEST_F(Touch, ThePadSteersAndDrivesAndTheMouseFeedsItsAxes) {
    devices.pad.connected = true;
    devices.pad.left_x = 0.1f;  // inside the dead zone
    devices.pad.right_trigger = 0.8f;
    frames(1);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.8f);
    devices.pad.left_x = -1.0f;
    devices.pad.right_trigger = 0.0f;
    devices.pad.left_y = -1.0f;  // stick back without triggers: reverse
    frames(1);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(axis("Vertical"), -1.0f);
    devices.pad = engine::GamepadState{};

    devices.mouse_delta = {20.0f, -10.0f};  // right and up the screen
    devices.wheel = 2.0f;
    frames(1);
    EXPECT_FLOAT_EQ(axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(axis("Mouse Y"), 1.0f) << "up the screen is positive";
    EXPECT_FLOAT_EQ(axis("Mouse ScrollWheel"), 0.2f);
}

}  // namespace
