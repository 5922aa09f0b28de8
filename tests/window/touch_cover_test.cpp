// The on-screen controls in the window step aside for whatever takes the
// player's input above the game: a native dialog and the F1 inspector.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "services/touch_controls/touch_controls.h"
#include "window_fixture.h"

namespace {

class TouchCover : public test::WindowFixture {};

TEST_F(TouchCover, ADialogAndTheInspectorTakeTheControlsOffTheScreenUntilTheyClose) {
    ASSERT_TRUE(game->engine().scenes().load_now("AdsTest"));
    {
        engine::World::ConstructionScope scope(world());
        world().create("Truck").add_component<engine::PlayerAvatar>();
    }
    touch_controls::TouchControls& touch = game->touch();
    touch.show_on_screen(true);
    frames(2);
    ASSERT_TRUE(touch.on_screen_shown());

    game::AndroidDialogAndToastBinding* bridge = game::AndroidDialogAndToastBinding::instance;
    ASSERT_NE(bridge, nullptr);
    bridge->dialogBoxWithOneButton("Title", "Message", "OK", "", "cover");
    frames(3);
    EXPECT_FALSE(touch.on_screen_shown()) << "a dialog is up";
    game->window().push_key(SDLK_RETURN, true);  // the dialog's one button
    game->window().push_key(SDLK_RETURN, false);
    frames(3);
    EXPECT_FALSE(touch.touch_mode()) << "Enter is a key: the player is on the keyboard now";
    touch.show_on_screen(true);
    frames(1);
    EXPECT_TRUE(touch.on_screen_shown()) << "the dialog closed";

    // F1 as the window reads it.
    game->window().push_key(SDLK_F1, true);
    game->window().push_key(SDLK_F1, false);
    frames(2);
    EXPECT_FALSE(touch.on_screen_shown()) << "the inspector is open";
    game->window().push_key(SDLK_F1, true);
    game->window().push_key(SDLK_F1, false);
    frames(2);
    EXPECT_TRUE(touch.on_screen_shown());
}

// On a desktop a finger on the window brings the controls, and the next key
// takes them away again.
TEST_F(TouchCover, AFingerOnADesktopWindowBringsThemAndAKeyTakesThemAway) {
    ASSERT_TRUE(game->engine().scenes().load_now("AdsTest"));
    {
        engine::World::ConstructionScope scope(world());
        world().create("Truck").add_component<engine::PlayerAvatar>();
    }
    touch_controls::TouchControls& touch = game->touch();
    frames(2);
    EXPECT_FALSE(touch.on_screen_shown()) << "a desktop starts without them";
    game->window().push_finger(7, k_width / 2, 20, true);
    frames(2);
    EXPECT_TRUE(touch.on_screen_shown()) << "a finger touched the window";
    game->window().push_finger(7, k_width / 2, 20, false);
    frames(2);
    EXPECT_TRUE(touch.on_screen_shown()) << "still a touch player after lifting it";
    game->window().push_key(SDLK_w, true);
    game->window().push_key(SDLK_w, false);
    frames(2);
    EXPECT_FALSE(touch.on_screen_shown()) << "a key: the keyboard player again";
}

}  // namespace
