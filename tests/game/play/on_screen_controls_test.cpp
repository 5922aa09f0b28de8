// The gameplay HUD's two control sets on the touch-controls layer, without
// a window: the layer shows for a touch player while the driving controls
// do, and steers the way the shown set does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/session.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/platform/device_state.h"
#include "game/play/hud_camera_script.h"
#include "services/touch_controls/touch_controls.h"

namespace {

using touch_controls::TouchControls;

class OnScreenControls : public ::testing::Test {
  protected:
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        layer = std::make_unique<TouchControls>(devices, &session->store());
        attached.push_back(session->engine().input().add_source(layer.get()));
        attached.push_back(engine::add_overlay_layer(layer.get()));
        attached.push_back(session->engine().scenes().add_listener(layer.get()));
        layer->show_on_screen(true);  // a touch player
        session->store().set_int("Level", 1);
        session->store().set_int("Vehicle", 1);
        ASSERT_TRUE(session->engine().scenes().load_now("GamePlayNight"));
        frames(2);
        level = game::HudCameraScript::instance;
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override {
        attached.clear();
        session.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->engine().run_frame(1.0 / 60.0);
        }
    }

    engine::DeviceState devices;
    std::unique_ptr<app::Session> session;
    std::vector<engine::Attachment> attached;
    std::unique_ptr<TouchControls> layer;
    game::HudCameraScript* level = nullptr;
};

TEST_F(OnScreenControls, LayerFollowsTheShownSet) {
    EXPECT_TRUE(layer->on_screen_shown());
    EXPECT_EQ(layer->steering(), TouchControls::Steering::pad);
    level->SwitchControl();  // the first press keeps the steering set
    EXPECT_EQ(layer->steering(), TouchControls::Steering::pad);
    level->SwitchControl();
    EXPECT_EQ(layer->steering(), TouchControls::Steering::buttons);
    EXPECT_EQ(session->store().get_int(TouchControls::k_steering_key), 1);

    level->pauseFunction();
    frames(1);
    EXPECT_FALSE(layer->on_screen_shown());
    level->resumeFunction();
    frames(1);
    EXPECT_TRUE(layer->on_screen_shown());
    EXPECT_EQ(layer->steering(), TouchControls::Steering::buttons);
}

// The pause menu hid the HUD's controls when the level was left from it; a
// new level starts with them again, and the android platform's always-on
// controls still give way to the pause menu.
TEST_F(OnScreenControls, ThePauseMenuHidesThemOnThePhoneAndANewLevelShowsThem) {
    layer->show_on_screen(false);
    layer->set_touch_platform(true);  // the phone plays by touch from the start
    frames(1);
    EXPECT_TRUE(layer->on_screen_shown());
    level->pauseFunction();
    frames(1);
    EXPECT_FALSE(layer->on_screen_shown());
    ASSERT_TRUE(session->engine().scenes().load_now("GamePlayNight"));
    frames(2);
    EXPECT_TRUE(layer->on_screen_shown());
}

// The player's choice in the settings, read every frame: never hides the
// layer even while the HUD asks for it; always shows it with no touch seen.
TEST_F(OnScreenControls, TheSavedChoiceOverridesTheAutomaticOneAtOnce) {
    struct Case {
        int mode;
        bool hud_asks;
        bool shown;
    };
    const Case cases[] = {
        {0, true, true},  {0, false, false}, {1, true, true},
        {1, false, true}, {2, true, false},  {2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        session->store().set_int(TouchControls::k_shown_key, c.mode);
        layer->show_on_screen(c.hud_asks);
        frames(1);
        EXPECT_EQ(layer->on_screen_shown(), c.shown) << "the HUD asks: " << c.hud_asks;
    }
}

}  // namespace
