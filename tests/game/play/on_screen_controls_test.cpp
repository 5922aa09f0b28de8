// The gameplay HUD's two control sets on the touch-controls layer, without
// a window: the layer shows while the driving controls do, steers the way
// the shown set does, and its own switch is the HUD's control switch.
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

TEST_F(OnScreenControls, TheLayersSwitchRunsTheControlSwitch) {
    // As a press of the layer's own switch does.
    layer->set_steering(TouchControls::Steering::buttons);
    frames(1);
    // mycontrol was 1: the steering set again, and the layer with it.
    EXPECT_EQ(level->mycontrol, 2);
    EXPECT_TRUE(level->SteeringControl->active_self());
    EXPECT_EQ(layer->steering(), TouchControls::Steering::pad);
    layer->set_steering(TouchControls::Steering::buttons);
    frames(1);
    EXPECT_EQ(level->mycontrol, 1);
    EXPECT_TRUE(level->UIControl->active_self());
    EXPECT_FALSE(level->SteeringControl->active_self());
    EXPECT_EQ(layer->steering(), TouchControls::Steering::buttons);
    frames(5);
    EXPECT_EQ(level->mycontrol, 1);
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
