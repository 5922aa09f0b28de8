// The settings panel by keyboard in the real window: its buttons take the
// focus over the menu under it, Escape closes it, and on the keys page a
// pressed key becomes the binding while Escape only keeps the old one.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/ui_painter.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/menus/settings_screen.h"
#include "window_fixture.h"

namespace {

class SettingsKeys : public test::WindowFixture {
  protected:
    void tap(int sdl_key) {
        game->window().push_key(sdl_key, true);
        game->window().push_key(sdl_key, false);
        frames(2);
    }
    bool inside(const engine::GameObject* o, const engine::GameObject* panel) {
        for (; o; o = o->parent()) {
            if (o == panel) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SettingsKeys, TheFocusStaysOnThePanelAndEscapeClosesItButNotAWaitingKey) {
    ASSERT_TRUE(game->engine().scenes().load_now("Mainmenu"));
    frames(2);
    auto* settings = world().find_component<game::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    frames(1);
    tap(SDLK_DOWN);
    tap(SDLK_DOWN);
    ASSERT_NE(game->painter().focused(), nullptr);
    EXPECT_TRUE(inside(&game->painter().focused()->game_object(), settings->panel.get()))
        << game->painter().focused()->game_object().name();
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(settings->panel->active_self()) << "Escape pressed the panel's BACK";

    settings->Open();
    settings->OpenKeys();
    settings->Rebind("4");
    frames(1);
    tap(SDLK_x);
    EXPECT_EQ(game->session().store().get_int("Keys.Handbrake"), 'x');
    settings->Rebind("0");
    frames(1);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(settings->listening, -1);
    EXPECT_TRUE(settings->keysPanel->active_self()) << "Escape kept the key; the page stays";
    EXPECT_EQ(game->session().store().get_int("Keys.Accelerate"), 0);
}

}  // namespace
