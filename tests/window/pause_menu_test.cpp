// The pause menu of a real level in the window, as a player meets it: keys
// held for driving when it opens say nothing to it until let go, and quick
// clicks on its buttons act.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/ui_painter.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/progress_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/play/hud_camera_script.h"
#include "game/play/vehicle_recovery.h"
#include "window_fixture.h"

namespace {

// The middle of a button of the level's HUD, in canvas coordinates, read
// from the scene so a change of the menu's layout cannot leave the clicks
// between its buttons.
glm::vec2 middle_of(engine::World& world, const char* name) {
    // Shown or not: a click may come before the frame that shows the menu.
    const engine::Button* b = nullptr;
    for (const engine::Button* each : world.find_components<engine::Button>()) {
        if (each->game_object().name() == name) {
            b = each;
        }
    }
    EXPECT_NE(b, nullptr) << name;
    return b ? glm::vec2(b->rect.x + b->rect.width * 0.5f, b->rect.y + b->rect.height * 0.5f)
             : glm::vec2(0.0f);
}

class PauseMenu : public test::WindowFixture {
  protected:
    void SetUp() override {
        test::WindowFixture::SetUp();
        engine::ProgressStore* store = game->engine().store();
        store->set_int("Level", 1);
        store->set_int("Vehicle", 1);
        ASSERT_TRUE(game->engine().scenes().load_now("GamePlayNight"));
        frames(4 * 60);  // past 3-2-1-GO
        ASSERT_NE(game::HudCameraScript::instance, nullptr);
    }
    game::HudCameraScript& level() { return *game::HudCameraScript::instance; }
    void key(int sdl_key, bool down) { game->window().push_key(sdl_key, down); }
    void tap(int sdl_key) {
        key(sdl_key, true);
        key(sdl_key, false);
        frames(2);
    }
    std::string focused() {
        const engine::UiElement* f = game->painter().focused();
        return f ? f->game_object().name() : "none";
    }
    // A press and its release in one go, between two frames, on a canvas
    // point: the quickest click a mouse makes.
    void quick_click(const char* button) {
        const glm::vec2 at = middle_of(world(), button);
        quick_click(at.x, at.y);
    }
    void quick_click(float x, float y) {
        const int wx = static_cast<int>(x * k_width / 1920.0f);
        const int wy = static_cast<int>(y * k_height / 1080.0f);
        game->window().push_pointer(wx, wy, true);
        game->window().push_pointer(wx, wy, false);
    }
    bool paused() { return game->engine().time().time_scale == 0.0 && level().isPause; }
};

TEST_F(PauseMenu, DrivingKeysHeldWhenItOpensMoveNothingUntilLetGo) {
    key(SDLK_UP, true);
    key(SDLK_LEFT, true);
    frames(40);  // past a held arrow's repeat delay, still driving
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(paused());
    frames(90);  // the arrows still down, well past the repeat delay again
    EXPECT_EQ(focused(), "none") << "held driving keys moved the pause menu's focus";
    key(SDLK_UP, false);
    key(SDLK_LEFT, false);
    frames(2);
    tap(SDLK_DOWN);
    EXPECT_NE(focused(), "none") << "a fresh press takes the menu";
    EXPECT_TRUE(paused());
}

TEST_F(PauseMenu, QuickClicksOnItsButtonsAct) {
    struct Case {
        const char* what;
        int frames_between;  // frames from the pause to the click
    };
    for (const Case& c : {Case{"at once", 0}, Case{"the next frame", 1}, Case{"later", 10}}) {
        SCOPED_TRACE(c.what);
        tap(SDLK_ESCAPE);
        ASSERT_TRUE(paused());
        frames(c.frames_between);
        quick_click("Resume");
        frames(3);
        EXPECT_FALSE(paused()) << "RESUME clicked quickly did not resume";
        frames(5);
    }
    // Paused by its button with a quick click, resumed the same way.
    quick_click("PauseButton");
    frames(2);
    ASSERT_TRUE(paused());
    quick_click("Resume");
    frames(3);
    EXPECT_FALSE(paused());
    // A click that moves on to another button of the menu acts there.
    tap(SDLK_ESCAPE);
    quick_click("Restart");
    frames(3);
    EXPECT_TRUE(level().Loading->active_self()) << "RESTART clicked quickly did not restart";
}

TEST_F(PauseMenu, ClicksAndKeysThatArriveBetweenTwoFramesActInTurn) {
    // A slow frame: PAUSE clicked, then RESUME on the menu it opens, before
    // the game looks again. The second click must neither be lost nor take
    // the first one's release away.
    quick_click("PauseButton");
    quick_click("Resume");
    frames(2);
    EXPECT_TRUE(paused()) << "the click on PAUSE was lost";
    frames(3);
    EXPECT_FALSE(paused()) << "the click on RESUME was lost";
    // Escape twice in one go: paused and resumed again.
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    frames(1);
    EXPECT_TRUE(paused());
    frames(3);
    EXPECT_FALSE(paused()) << "the second Escape was lost";
}

TEST_F(PauseMenu, EscapeDuringARecoverysFadePausesAndResumesAsEver) {
    auto* recovery = game->engine().world().find_component<game::VehicleRecovery>();
    ASSERT_NE(recovery, nullptr);
    // The shade is up, half way out to black: Escape opens the menu, which
    // can be seen and closed again by Escape.
    tap(SDLK_r);
    frames(8);
    ASSERT_TRUE(recovery->recovering);
    ASSERT_GT(recovery->fade, 0.0f);
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(paused()) << "Escape during the fade did not pause";
    EXPECT_TRUE(level().pauseMenu->active_self());
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(paused()) << "Escape did not close the pause menu opened during the fade";
    // The recovery goes on to its end, and Escape keeps step after it.
    frames(60);
    EXPECT_FALSE(recovery->recovering);
    EXPECT_EQ(recovery->recoveries, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tap(SDLK_ESCAPE);
        EXPECT_TRUE(paused());
        tap(SDLK_ESCAPE);
        EXPECT_FALSE(paused());
    }
}

}  // namespace
