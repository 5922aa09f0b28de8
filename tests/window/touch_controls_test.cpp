// The touch-controls input layer: keyboard, pad and on-screen controls
// into the named axes and the handbrake key, without a window.
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/input/key_code.h"
#include "services/touch_controls/touch_controls.h"
#include "support/engine_fixture.h"

namespace {

using touch_controls::TouchControls;

// Drives a TouchControls layer from a DeviceState that the tests fill in by hand. A test changes
// devices, runs frames so that the layer is polled as an input source, then reads the result back
// through the engine's input, the way game code would. Nothing written to devices shows in an axis
// or key until a frame has run.
class Touch : public test::EngineFixture {
  protected:
    Touch() {
        // A window of 640 by 360 maps the 1920 by 1080 canvas at exactly one third. touch()
        // divides by 3 on the strength of this, so the two must change together.
        devices.window_width = 640;  // the canvas at a third
        devices.window_height = 360;
        controls = std::make_unique<TouchControls>(devices, &store);
        // The engine gets a bare pointer while controls keeps the ownership; the entry in attached
        // stands for the registration and has to go before the layer is replaced.
        attached.push_back(eng->input().add_source(controls.get()));
    }

    float axis(const char* name) const { return eng->input().get_axis(name); }
    // A finger on the centre of a canvas rectangle.
    void touch(const engine::Rect& r, float dx = 0.0f) {
        // Kept apart from the count: lift() leaves it set, so the layer can still tell that a
        // finger was used earlier.
        devices.touch_seen = true;
        devices.touch_count = 1;
        // dx is in canvas units and is added before the scaling: 100 moves the finger about 33
        // window pixels. Index 0 and id 1 are reused, so a second call moves the same finger and
        // does not add another.
        devices.touches[0] =
            engine::TouchPoint{1, {(r.center_x() + dx) / 3.0f, r.center_y() / 3.0f}};
    }
    void lift() { devices.touch_count = 0; }
    // The on-screen controls need a PlayerAvatar in the world before they act, so tests of pedals,
    // steering or visibility call this first.
    void player_in_play() { world().create("Truck").add_component<engine::PlayerAvatar>(); }

    // Declared before controls, which is built on it: members are destroyed in reverse order, so
    // the device state outlives the layer.
    engine::DeviceState devices;
    std::unique_ptr<TouchControls> controls;
};

TEST_F(Touch, KeysEaseTheAxesInSnapThroughZeroAndEaseOut) {
    devices.keys[engine::key::w] = true;
    // Input is read before the frame's clock moves, so each frame eases by
    // the previous frame's time: six steps of 1/60 s at 3 a second.
    frames(7);
    EXPECT_NEAR(axis("Vertical"), 0.3f, 1e-4f);
    // Thirty more steps of 0.05 would carry 0.3 to 1.8, so reading 1 also shows that the axis is
    // clamped.
    frames(30);
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f);
    devices.keys[engine::key::w] = false;
    devices.keys[engine::key::down_arrow] = true;
    // One frame is enough to tell a snap from a plain ease: easing down from 1 would leave about
    // 0.95, while a snap to zero followed by one step gives a negative value.
    frames(1);
    EXPECT_LT(axis("Vertical"), 0.0f) << "reversing starts from zero, not from full ahead";
    devices.keys[engine::key::down_arrow] = false;
    devices.keys[engine::key::left_arrow] = true;
    // A full second, well beyond the 20 steps that take an axis from 0 to 1, so Horizontal reaches
    // its end while Vertical, with no key held, returns to zero.
    frames(60);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);
    devices.keys[engine::key::left_arrow] = false;
    devices.keys[engine::key::d] = true;
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1.0f);
}

// The three sources are held one at a time, each let go before the next, so a passing check can be
// put down to a single source.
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
    // A frame with no source held shows that the key does not latch; without it the finger's check
    // below could pass on a leftover press.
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
    // Ten frames at 0.05 each would raise Vertical to about 0.5 if W got through, so the exact
    // zero below is a real test of the capture.
    frames(10);
    EXPECT_FALSE(eng->input().get_key(engine::key::escape));
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(Touch, PedalsAndTheSteeringPadDriveWhileAPlayerIsInPlay) {
    // The finger goes down before there is a player and stays down, so the later frame shows that
    // the controls pick up a touch already in progress.
    touch(TouchControls::k_accelerator);
    frames(1);
    EXPECT_EQ(axis("Vertical"), 0.0f) << "no player: no on-screen controls";
    player_in_play();
    frames(1);
    EXPECT_TRUE(controls->on_screen_shown()) << "a finger was seen";
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f);
    touch(TouchControls::k_brake);
    // A pedal is not eased as a key is: a single frame takes the axis from full ahead to full
    // reverse.
    frames(1);
    EXPECT_FLOAT_EQ(axis("Vertical"), -1.0f);
    // Off centre but short of the end of the travel, so the reading must lie strictly between 0.3
    // and 1: the pad is proportional, not a switch.
    touch(TouchControls::k_steer_pad, 100.0f);
    frames(1);
    EXPECT_GT(axis("Horizontal"), 0.3f);
    EXPECT_LT(axis("Horizontal"), 1.0f);
    touch(TouchControls::k_steer_pad, -250.0f);
    frames(1);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f) << "far left is full lock";
    lift();
    // Letting go centres the steering within one frame, hence the exact comparisons with zero.
    frames(1);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(Touch, TheButtonSetSteersAndIsRemembered) {
    player_in_play();
    controls->set_steering(TouchControls::Steering::buttons);  // as the HUD's switch does
    // Read with no frame in between: set_steering writes the choice to the store itself.
    EXPECT_EQ(store.get_int(TouchControls::k_steering_key), 1);
    touch(TouchControls::k_right_button);
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 1.0f);
    touch(TouchControls::k_steer_pad, -200.0f);  // where the pad was: the left button now
    frames(60);
    EXPECT_FLOAT_EQ(axis("Horizontal"), -1.0f);
    // The caption above the steering is no switch: the HUD has the one.
    touch(TouchControls::k_caption);
    frames(3);
    EXPECT_EQ(controls->steering(), TouchControls::Steering::buttons);

    // A second layer over the same store stands in for the next run. It is never registered as an
    // input source, as only what it loads when built matters here.
    TouchControls again(devices, &store);
    EXPECT_EQ(again.steering(), TouchControls::Steering::buttons)
        << "the choice survives a restart";
}

// On a desktop the controls follow the device the player touched last; on
// the phone they stay; nothing above the game ever has them drawn over it.
TEST_F(Touch, TheControlsShowForTouchAndStepAsideForKeysPadsAndWhatCoversTheGame) {
    player_in_play();
    enum class Do {
        nothing,
        finger,
        lift,
        key,
        key_up,
        f3,
        f9,
        pad,
        pad_rest,
        hud_off,
        hud_on,
        cover,
        uncover
    };
    // One row of a script: the action is applied, one frame runs, and shown is what
    // on_screen_shown() must then return. State carries over from row to row, so the order of the
    // rows matters.
    struct Step {
        const char* what;
        Do action;
        bool shown;
    };
    // Letting go of a key or stick does not bring the controls back; that takes a finger or F3.
    // The pause menu and a dialog only mask them: once these are gone, the earlier choice shows
    // again.
    const Step desktop[] = {
        {"a desktop starts with keys", Do::nothing, false},
        {"the first finger", Do::finger, true},
        {"the finger lifts: still a touch player", Do::lift, true},
        {"a key press", Do::key, false},
        {"the key let go", Do::key_up, false},
        {"a finger again", Do::finger, true},
        {"a window shortcut says nothing of the player's device", Do::f9, true},
        {"the pad's stick", Do::pad, false},
        {"the stick back at rest", Do::pad_rest, false},
        {"F3 shows them by hand", Do::f3, true},
        {"the pause menu hides the HUD's controls", Do::hud_off, false},
        {"back from the pause menu", Do::hud_on, true},
        {"a dialog covers the game", Do::cover, false},
        {"the dialog closes", Do::uncover, true},
        {"F3 hides them by hand", Do::f3, false},
    };
    // No row here releases W or the stick, so both are still held in the later rows, and the
    // controls must return after the menu and the dialog all the same.
    const Step phone[] = {
        {"a phone starts with them", Do::nothing, true},
        {"a key on the phone (a back button)", Do::key, true},
        {"the pad on the phone", Do::pad, true},
        {"the pause menu, on the phone too", Do::hud_off, false},
        {"back from the pause menu", Do::hud_on, true},
        {"a dialog over the level, on the phone too", Do::cover, false},
        {"the dialog closes", Do::uncover, true},
    };
    const auto run = [&](const Step* steps, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE(s.what);
            switch (s.action) {
                case Do::nothing:
                    break;
                case Do::finger:
                    // The centre (905, 105) on the canvas lands near (302, 35) in the window.
                    touch({900, 100, 10, 10});  // open ground, on no control
                    break;
                case Do::lift:
                    lift();
                    break;
                case Do::key:
                    devices.keys[engine::key::w] = true;
                    break;
                case Do::key_up:
                    devices.keys[engine::key::w] = false;
                    break;
                case Do::f3:
                    // What the window does on F3, with F3 itself held down.
                    devices.keys[engine::key::f3] = true;
                    // Toggles on touch_mode(), the player's mode, and not on on_screen_shown(),
                    // which a menu or a dialog can also turn false.
                    controls->show_on_screen(!controls->touch_mode());
                    break;
                case Do::f9:
                    devices.keys[engine::key::f9] = true;
                    break;
                case Do::pad:
                    devices.pad.connected = true;
                    devices.pad.left_x = 0.9f;
                    break;
                case Do::pad_rest:
                    devices.pad.left_x = 0.0f;
                    break;
                case Do::hud_off:
                case Do::hud_on:
                    controls->set_hud_hidden(s.action == Do::hud_off);
                    break;
                case Do::cover:
                case Do::uncover:
                    controls->set_covered(s.action == Do::cover);
                    break;
            }
            frames(1);
            // F3, F9 and the finger last for one frame only, while W, the stick, the HUD flag and
            // the cover stay until a later row changes them. No frame runs between this release
            // and the check, so the check sees the state with the input still held; the "lift" row
            // supplies the first frame without the finger.
            devices.keys[engine::key::f3] = false;
            devices.keys[engine::key::f9] = false;
            lift();
            EXPECT_EQ(controls->on_screen_shown(), s.shown);
        }
    };
    run(desktop, std::size(desktop));
    // Assigned in place, which clears the keys, the pad and the record of a finger seen, so the
    // phone's first row cannot pass on what the desktop run left. The window size is wiped too and
    // has to be set again.
    devices = engine::DeviceState{};
    devices.window_width = 640;
    devices.window_height = 360;
    // Comes before the next assignment, which destroys the layer this registration points to.
    attached.pop_back();  // the desktop layer's input
    controls = std::make_unique<TouchControls>(devices, &store);
    controls->set_touch_platform(true);
    attached.push_back(eng->input().add_source(controls.get()));
    run(phone, std::size(phone));
}

TEST_F(Touch, ThePadSteersAndDrivesAndTheMouseFeedsItsAxes) {
    devices.pad.connected = true;
    devices.pad.left_x = 0.1f;  // inside the dead zone
    // Triggers pass straight through: 0.8 is read as 0.8 after one frame, with no easing.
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

    // Mouse movement and wheel are scaled by a tenth, and the vertical axis is flipped: 20 gives
    // 2.0, -10 gives 1.0, and a wheel of 2 gives 0.2.
    devices.mouse_delta = {20.0f, -10.0f};  // right and up the screen
    devices.wheel = 2.0f;
    frames(1);
    EXPECT_FLOAT_EQ(axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(axis("Mouse Y"), 1.0f) << "up the screen is positive";
    EXPECT_FLOAT_EQ(axis("Mouse ScrollWheel"), 0.2f);
}

}  // namespace

namespace {

// The player's key bindings, read every frame: a rebound key drives its
// action, the key it replaced no longer does, W/A/S/D stay, and the game
// still reads the handbrake as space and the retry as Backspace.
TEST_F(Touch, ReboundKeysDriveTheirActionsAtOnce) {
    namespace key = engine::key;
    // code and old_code index devices.keys directly, so a letter's code is its lower-case
    // character. An axis row sets axis and sign; a key row leaves axis null and sets game_key.
    struct Case {
        const char* store_key;
        int code;
        int old_code;  // the default it replaces
        const char* axis;
        float sign;
        int game_key;  // or the key the game reads, 0 for an axis
    };
    const Case cases[] = {
        {"Keys.Accelerate", 'i', key::up_arrow, "Vertical", 1.0f, 0},
        {"Keys.Reverse", 'k', key::down_arrow, "Vertical", -1.0f, 0},
        {"Keys.Left", 'j', key::left_arrow, "Horizontal", -1.0f, 0},
        {"Keys.Right", 'l', key::right_arrow, "Horizontal", 1.0f, 0},
        {"Keys.Handbrake", 'x', key::space, nullptr, 0.0f, key::space},
        {"Keys.Retry", 'y', key::backspace, nullptr, 0.0f, key::backspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store_key);
        // Written while the layer is already running and with no call to reload, so the new
        // binding has to be picked up from the store during play.
        store.set_int(c.store_key, c.code);
        devices.keys[static_cast<std::size_t>(c.old_code)] = true;
        // Twice the 20 steps a key needs to reach full, so a replaced key that still worked would
        // read 1 or -1 here, not a small value.
        frames(40);
        if (c.axis) {
            EXPECT_FLOAT_EQ(axis(c.axis), 0.0f) << "the replaced key does nothing";
        } else {
            EXPECT_FALSE(eng->input().get_key(c.game_key)) << "the replaced key does nothing";
        }
        devices.keys[static_cast<std::size_t>(c.old_code)] = false;
        devices.keys[static_cast<std::size_t>(c.code)] = true;
        frames(40);
        if (c.axis) {
            EXPECT_FLOAT_EQ(axis(c.axis), c.sign);
        } else {
            EXPECT_TRUE(eng->input().get_key(c.game_key));
        }
        devices.keys[static_cast<std::size_t>(c.code)] = false;
        store.set_int(c.store_key, 0);
        // Gives the axis time to ease back to zero. Accelerate and Reverse share "Vertical", and
        // Left and Right share "Horizontal", so a remainder would fail the next row's first check.
        frames(40);
    }
    devices.pad.connected = true;
    devices.pad.west = true;
    frames(1);
    EXPECT_TRUE(eng->input().get_key(key::backspace)) << "the controller's X is the retry key";
    devices.pad = engine::GamepadState{};
    frames(1);
    EXPECT_FALSE(eng->input().get_key(key::backspace));
    store.set_int("Keys.Accelerate", key::mouse0);
    devices.keys[key::up_arrow] = true;
    frames(40);
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f) << "a pointer button cannot be bound: the default";
}

}  // namespace

namespace {

// The controller's bindings, read every frame like the keys': a rebound
// button does its action, the one it replaced no longer does, a pedal on a
// button is full or nothing, and the game still reads the handbrake as
// space, the retry as Backspace and the recovery as R.
TEST_F(Touch, ReboundPadButtonsDriveTheirActionsAtOnce) {
    namespace key = engine::key;
    // A pedal row has a non-zero vertical and no game_key; a key row has vertical 0, which is
    // still checked, so its button must not move the pedals.
    struct Case {
        const char* store_key;
        int code;
        int old_code;
        float vertical;  // what "Vertical" reads with the new button held (0: a key action)
        int game_key;
    };
    // pad_south is the new accelerator in the first row and the replaced handbrake in the third.
    // The third row expects "Vertical" to stay 0, so it also proves that the first rebinding was
    // undone.
    const Case cases[] = {
        {"Pad.Accelerate", key::pad_south, key::pad_right_trigger, 1.0f, 0},
        {"Pad.Reverse", key::pad_left_shoulder, key::pad_left_trigger, -1.0f, 0},
        {"Pad.Handbrake", key::pad_left_stick, key::pad_south, 0.0f, key::space},
        {"Pad.Retry", key::pad_dpad_down, key::pad_west, 0.0f, key::backspace},
        {"Pad.Recover", key::pad_right_stick, key::pad_north, 0.0f, key::r},
    };
    // Turns a button code into the matching GamepadState field, since the pad has no array to
    // index as the keys have. Triggers are analogue and go to either end, 0 or 1.
    const auto hold = [this](int code, bool on) {
        engine::GamepadState& p = devices.pad;
        p.connected = true;
        switch (code) {
            case key::pad_south:
                p.south = on;
                break;
            case key::pad_west:
                p.west = on;
                break;
            case key::pad_north:
                p.north = on;
                break;
            case key::pad_left_shoulder:
                p.left_shoulder = on;
                break;
            case key::pad_left_stick:
                p.left_stick = on;
                break;
            case key::pad_right_stick:
                p.right_stick = on;
                break;
            case key::pad_dpad_down:
                p.dpad_down = on;
                break;
            case key::pad_left_trigger:
                p.left_trigger = on ? 1.0f : 0.0f;
                break;
            case key::pad_right_trigger:
                p.right_trigger = on ? 1.0f : 0.0f;
                break;
            default:
                // FAIL returns from this lambda only, so the test is marked failed but its loop
                // goes on. A new button in the table needs a case here as well.
                FAIL() << "no such button in this table: " << code;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store_key);
        store.set_int(c.store_key, c.code);
        hold(c.old_code, true);
        // One frame is enough where the keys needed 40, because pad input is not eased.
        frames(1);
        EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f) << "the replaced button does nothing";
        if (c.game_key != 0) {
            EXPECT_FALSE(eng->input().get_key(c.game_key)) << "the replaced button does nothing";
        }
        hold(c.old_code, false);
        hold(c.code, true);
        frames(1);
        EXPECT_FLOAT_EQ(axis("Vertical"), c.vertical);
        if (c.game_key != 0) {
            EXPECT_TRUE(eng->input().get_key(c.game_key));
        }
        hold(c.code, false);
        // Zero removes the rebinding, so each row starts from the default buttons.
        store.set_int(c.store_key, 0);
        frames(1);
    }
}

}  // namespace
