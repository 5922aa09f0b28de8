// The game by controller in the real window, on a virtual pad the window
// finds as it finds a plugged-in one: the settings' controller page rebinds
// by a press and B keeps the old button (and asks nothing of the menu under
// it), the triggers drive, and the
// rebound Retry restarts the level.
#include <string>

#include <gtest/gtest.h>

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

class VirtualPadGame : public test::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        std::string error;
        pad = engine::VirtualPad::attach(error);
        ASSERT_TRUE(pad) << error;
        frames(2);
        ASSERT_TRUE(game->devices().pad.connected) << "the window found the virtual pad";
    }
    void TearDown() override {
        pad.reset();
        WindowFixture::TearDown();
    }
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

    settings->RebindPad("2");
    frames(1);
    EXPECT_EQ(text(settings->padTxts[2]), "press a button");
    press(key::pad_left_shoulder);
    EXPECT_EQ(stored("Pad.Handbrake"), key::pad_left_shoulder);
    EXPECT_EQ(text(settings->padTxts[2]), "LB");
    EXPECT_EQ(settings->padListening, -1);

    settings->RebindPad("3");
    frames(1);
    press(key::pad_start);
    EXPECT_EQ(settings->padListening, 3) << "Start cannot be bound; the row still waits";
    EXPECT_EQ(text(settings->padNote), "START cannot be bound: it goes back or pauses");
    press(key::pad_left_shoulder);
    EXPECT_EQ(text(settings->padTxts[3]), "LB (also Handbrake)");
    EXPECT_EQ(text(settings->padNote), "LB is bound twice");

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
    game->session().store().set_int("Level", 1);
    game->session().store().set_int("Vehicle", 1);
    game->session().store().set_int("Pad.Retry", key::pad_dpad_down);
    ASSERT_TRUE(game->engine().scenes().load_now("GamePlayNight"));
    frames(240);  // the countdown
    engine::GameObject* truck = engine::PlayerAvatar::find_active(world());
    ASSERT_NE(truck, nullptr);
    auto* body = truck->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    pad->set_axis(engine::VirtualPad::Axis::right_trigger, 1.0f);
    frames(90);
    pad->set_axis(engine::VirtualPad::Axis::right_trigger, 0.0f);
    EXPECT_GT(glm::length(body->velocity()), 3.0f) << "the right trigger drives";

    auto* retry = world().find_component<game::QuickRetry>();
    ASSERT_NE(retry, nullptr);
    press(key::pad_west);
    EXPECT_FALSE(retry->fired) << "X is no longer the retry";
    pad->set_button(key::pad_dpad_down, true);
    frames(1);
    pad->set_button(key::pad_dpad_down, false);
    frames(1);
    EXPECT_TRUE(retry->fired) << "the rebound button restarts the level";
}

}  // namespace
