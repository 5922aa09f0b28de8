// The game by controller in the real window, on a virtual pad the window
// finds as it finds a plugged-in one: the settings' controller page rebinds
// by a press and B keeps the old button (and asks nothing of the menu under
// it), the triggers drive, and the
// rebound Retry restarts the level.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/tools/pad_feed.h"
#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/virtual_pad.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/menus/main_menu.h"
#include "game/menus/settings_screen.h"
#include "game/play/quick_retry.h"
#include "window_fixture.h"

namespace {

namespace key = engine::key;

// Adds a virtual controller to the window fixture. A test changes the pad's state, runs frames so
// that the window reads it, and then checks the store, the screens or the world. The pad is
// attached once the game is running and is let go before the game is destroyed.
class VirtualPadGame : public test::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        std::string error;
        pad = engine::VirtualPad::attach(error);
        ASSERT_TRUE(pad) << error;
        // The window notices a new controller while it runs frames, so connected is not looked at
        // straight after attaching.
        frames(2);
        ASSERT_TRUE(game->devices().pad.connected) << "the window found the virtual pad";
    }
    void TearDown() override {
        pad.reset();
        WindowFixture::TearDown();
    }
    // Holds the button for two frames and leaves it up for two, so that both the press and the
    // release are seen and the next press counts as a new one.
    void press(int code) {
        pad->set_button(code, true);
        frames(2);
        pad->set_button(code, false);
        frames(2);
    }
    int stored(const char* k) { return game->session().store().get_int(k); }
    std::string text(const engine::Ref<engine::GameObject>& o) {
        return o->get_component<engine::Text>()->text;
    }

    std::unique_ptr<engine::VirtualPad> pad;
};

TEST_F(VirtualPadGame, TheControllerPageRebindsByAPressAndBKeepsTheOldButton) {
    ASSERT_TRUE(game->engine().scenes().load_now("Mainmenu"));
    frames(2);
    auto* settings = world().find_component<game::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    settings->OpenKeys();
    settings->OpenPad();
    frames(1);
    EXPECT_EQ(text(settings->padTxts[2]), "A");

    // Takes the row's index as text; row 2 is the handbrake. The row then waits, with its index in
    // padListening, until a button is accepted or B ends the wait, and padListening goes back to
    // -1.
    settings->RebindPad("2");
    frames(1);
    EXPECT_EQ(text(settings->padTxts[2]), "press a button");
    press(key::pad_left_shoulder);
    EXPECT_EQ(stored("Pad.Handbrake"), key::pad_left_shoulder);
    EXPECT_EQ(text(settings->padTxts[2]), "LB");
    EXPECT_EQ(settings->padListening, -1);

    settings->RebindPad("3");
    frames(1);
    // A refused button does not end the wait, so the shoulder press below is still meant for row
    // 3. It is accepted although row 2 already has it, and the page only notes the double use.
    press(key::pad_start);
    EXPECT_EQ(settings->padListening, 3) << "Start cannot be bound; the row still waits";
    EXPECT_EQ(text(settings->padNote), "START cannot be bound: it goes back or pauses");
    press(key::pad_left_shoulder);
    EXPECT_EQ(text(settings->padTxts[3]), "LB (also Handbrake)");
    EXPECT_EQ(text(settings->padNote), "LB is bound twice");

    // Row 0 is the accelerator. Nothing has been stored for it in the fresh store, so its value
    // reads 0, and it must still do so after B.
    settings->RebindPad("0");
    frames(1);
    press(key::pad_east);
    EXPECT_EQ(settings->padListening, -1);
    EXPECT_EQ(stored("Pad.Accelerate"), 0) << "B kept the old button";
    EXPECT_TRUE(settings->padPanel->active_self()) << "B only ended the wait";
    const auto* menu = world().find_component<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->exitdialoge->active_self()) << "the menu under the settings kept still";
}

TEST_F(VirtualPadGame, TheTriggersDriveAndTheReboundRetryRestartsTheLevel) {
    // The level, the vehicle and the rebound button are stored before the scene is loaded, so they
    // are in place when its objects start.
    game->session().store().set_int("Level", 1);
    game->session().store().set_int("Vehicle", 1);
    game->session().store().set_int("Pad.Retry", key::pad_dpad_down);
    ASSERT_TRUE(game->engine().scenes().load_now("GamePlayNight"));
    // 240 frames of 1/60 s are four seconds of game time.
    frames(240);  // the countdown
    engine::GameObject* truck = engine::PlayerAvatar::find_active(world());
    ASSERT_NE(truck, nullptr);
    auto* body = truck->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    pad->set_axis(engine::VirtualPad::Axis::right_trigger, 1.0f);
    frames(90);
    // No frame runs between letting the trigger go and reading the speed, so this is the speed at
    // the end of the 90 driven frames, 1.5 seconds.
    pad->set_axis(engine::VirtualPad::Axis::right_trigger, 0.0f);
    EXPECT_GT(glm::length(body->velocity()), 3.0f) << "the right trigger drives";

    auto* retry = world().find_component<game::QuickRetry>();
    ASSERT_NE(retry, nullptr);
    // The old button is tried first, while fired is still false; after a restart this check would
    // prove nothing.
    press(key::pad_west);
    EXPECT_FALSE(retry->fired) << "X is no longer the retry";
    // Pressed by hand with one frame down and one up, half of what press() runs, so fired is read
    // soon after the press.
    pad->set_button(key::pad_dpad_down, true);
    frames(1);
    pad->set_button(key::pad_dpad_down, false);
    frames(1);
    EXPECT_TRUE(retry->fired) << "the rebound button restarts the level";
}

}  // namespace

namespace {

// The pad tool's commands: a line it cannot read changes nothing and says
// why; a press lets go by itself and what follows waits for it.
TEST_F(VirtualPadGame, ThePadToolsLinesHoldAndLetGoOnTheirClock) {
    app::PadFeed feed;
    std::string error;
    // Missing arguments, an unknown button, axis or command, times that are negative or not
    // numbers, and a word too many. The error is cleared each time, so every line has to give its
    // own reason.
    for (const char* bad : {"press", "press q", "press a -1", "press a soon", "axis lz 1",
                            "axis lx", "wait", "wait -2", "jump", "hold a b"}) {
        error.clear();
        EXPECT_FALSE(feed.add_line(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_TRUE(feed.idle()) << "nothing queued by a refused line";
    EXPECT_TRUE(feed.add_line("  # a comment, and an empty line next", error));
    EXPECT_TRUE(feed.add_line("", error));
    ASSERT_TRUE(feed.add_line("press x 0.5", error)) << error;
    ASSERT_TRUE(feed.add_line("hold lb  # the shoulder", error)) << error;
    ASSERT_TRUE(feed.add_line("axis lt 1", error)) << error;
    ASSERT_TRUE(feed.add_line("quit", error)) << error;

    // Moves the feed's clock to t, counted in seconds from the start and not from the last call,
    // then runs one frame so that the window reads the pad. Returns a copy of the state the game
    // saw.
    const auto at = [&](double t) {
        feed.advance(t, *pad);
        frames(1);
        return game->devices().pad;
    };
    // The pad's x is the west button. Its press lasts from 0 to 0.5, and the three lines after it
    // stay queued meanwhile.
    engine::GamepadState p = at(0.0);
    EXPECT_TRUE(p.west);
    EXPECT_FALSE(p.left_shoulder) << "waits for the press to end";
    p = at(0.4);
    EXPECT_TRUE(p.west);
    p = at(0.55);
    EXPECT_FALSE(p.west) << "let go after its 0.5 s";
    EXPECT_FALSE(p.left_shoulder) << "and a breath more";
    EXPECT_FALSE(feed.quit_requested());
    // The hold, the axis and the quit take no time of their own, so by 0.7 all three have run.
    p = at(0.7);
    EXPECT_TRUE(p.left_shoulder);
    EXPECT_FLOAT_EQ(p.left_trigger, 1.0f);
    EXPECT_TRUE(feed.quit_requested());
    // Idle means that no line is left to run, not that the pad is at rest: the shoulder and the
    // trigger are still held here.
    EXPECT_TRUE(feed.idle());
}

}  // namespace
