// A press belongs to what it started on: it clicks only when it ends on
// the same element in the same scene, and a scene change cancels it, for
// the retained UI and for the on-screen pedals alike.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "services/touch_controls/touch_controls.h"
#include "window_fixture.h"

namespace {

// Canvas rectangles; the window shows the canvas at a third.
constexpr engine::Rect k_left{300, 300, 300, 150};
constexpr engine::Rect k_right{1200, 300, 300, 150};

int g_clicks_left = 0;
int g_clicks_right = 0;
int g_clicks_next = 0;

void add_button(engine::World& w, const char* name, const engine::Rect& r, int* clicks) {
    auto& b = w.create(name).add_component<engine::Button>();
    b.rect = r;
    b.on_click.add_listener([clicks] { ++*clicks; });
}

// The scene a press starts in: two buttons and a driving player.
void build_drive(engine::World& w) {
    w.create("Truck").add_component<engine::PlayerAvatar>();
    add_button(w, "Left", k_left, &g_clicks_left);
    add_button(w, "Right", k_right, &g_clicks_right);
}

// The next scene puts NEXT where the accelerator pedal and the left button were.
void build_results(engine::World& w) {
    const engine::Rect gas = touch_controls::TouchControls::place(
        touch_controls::TouchControls::k_accelerator, 640, 360);
    add_button(w, "Next", {gas.x * 3.0f, gas.y * 3.0f, gas.width * 3.0f, gas.height * 3.0f},
               &g_clicks_next);
    add_button(w, "NextOverLeft", k_left, &g_clicks_next);
}

// The two scenes join this window's own catalogue, which the engine reads
// on each load.
class PressCapture : public test::WindowFixture {
  protected:
    void SetUp() override {
        test::WindowFixture::SetUp();
        ASSERT_TRUE(game);
        game->session().parts().scenes.add("PressCaptureDrive", build_drive);
        game->session().parts().scenes.add("PressCaptureResults", build_results);
    }
};

glm::ivec2 window_centre(const engine::Rect& canvas) {
    return {static_cast<int>(canvas.center_x() / 3.0f), static_cast<int>(canvas.center_y() / 3.0f)};
}

TEST_F(PressCapture, APressClicksOnlyWhatItStartedOnInTheSameScene) {
    const engine::Rect gas_window =
        game->touch().on_screen(touch_controls::TouchControls::k_accelerator);
    const glm::ivec2 gas{static_cast<int>(gas_window.center_x()),
                         static_cast<int>(gas_window.center_y())};
    const glm::ivec2 left = window_centre(k_left);
    const glm::ivec2 right = window_centre(k_right);
    struct Case {
        const char* what;
        glm::ivec2 press;
        glm::ivec2 release;
        const char* next_scene;  // loaded while the pointer is down, or null
        int left;
        int right;
        int next;
    };
    const Case cases[] = {
        {"press and release on one button", left, left, nullptr, 1, 0, 0},
        {"press on one button, release on another", left, right, nullptr, 0, 0, 0},
        {"press on empty ground, release on a button", {320, 20}, right, nullptr, 0, 0, 0},
        {"press on a button, release over NEXT of the next scene", left, left,
         "PressCaptureResults", 0, 0, 0},
        {"press on GAS, release over NEXT of the next scene", gas, gas, "PressCaptureResults", 0, 0,
         0},
        {"hold GAS through a restart of the level", gas, gas, "PressCaptureDrive", 0, 0, 0},
    };
    engine::SceneManager& scenes = game->engine().scenes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_clicks_left = g_clicks_right = g_clicks_next = 0;
        ASSERT_TRUE(scenes.load_now("PressCaptureDrive"));
        game->touch().show_on_screen(true);
        frames(2);
        game->window().push_pointer(c.press.x, c.press.y, true);
        frames(2);
        if (c.press == gas) {
            EXPECT_GT(game->touch().vertical(), 0.0f) << "the pedal is down before the change";
        }
        if (c.next_scene) {
            scenes.load_scene(c.next_scene);
            frames(3);
            EXPECT_EQ(scenes.active_scene_name(), c.next_scene);
            EXPECT_FLOAT_EQ(game->touch().vertical(), 0.0f)
                << "a pedal held through the scene change does not drive the next one";
        }
        game->window().push_pointer(c.release.x, c.release.y, false);
        frames(3);
        EXPECT_EQ(g_clicks_left, c.left);
        EXPECT_EQ(g_clicks_right, c.right);
        EXPECT_EQ(g_clicks_next, c.next);
        // The same spot clicked afresh in the results still works.
        if (c.next_scene && std::string(c.next_scene) == "PressCaptureResults") {
            click(c.release.x, c.release.y);
            frames(3);
            EXPECT_EQ(g_clicks_next, 1) << "a fresh press after the change is the player's";
        }
    }
}

// Two clicks faster than a frame: BUY opens a dialog, and the dialog's OK,
// where BUY's release left the pointer a moment before, is pressed before
// the frame that shows the dialog. Each click is the player's: BUY's
// release opens the dialog and OK's press waits for the frame it is on.
TEST_F(PressCapture, AClickInThePumpThatLetGoOfTheLastOneIsNotLost) {
    ASSERT_TRUE(game->engine().scenes().load_now("PressCaptureDrive"));
    std::string pressed;
    engine::GameObject* dialog = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        auto& buy = world().create("Buy").add_component<engine::Button>();
        buy.rect = k_left;
        dialog = &world().create("Dialog");
        auto& ok = world().create("Ok", dialog).add_component<engine::Button>();
        ok.rect = k_right;
        buy.on_click.add_listener([&] {
            pressed += "Buy ";
            dialog->set_active(true);
        });
        ok.on_click.add_listener([&] {
            pressed += "Ok ";
            dialog->set_active(false);
        });
        dialog->set_active(false);
    }
    frames(2);
    const glm::ivec2 buy = window_centre(k_left);
    const glm::ivec2 ok = window_centre(k_right);
    game->window().push_pointer(buy.x, buy.y, true);
    frames(1);
    // One pump: BUY let go, then OK pressed and let go.
    game->window().push_pointer(buy.x, buy.y, false);
    game->window().push_pointer(ok.x, ok.y, true);
    game->window().push_pointer(ok.x, ok.y, false);
    frames(4);
    EXPECT_EQ(pressed, "Buy Ok ");
    EXPECT_FALSE(dialog->active_self());
    // Two taps of one key in one pump are two presses as well.
    int enters = 0;
    for (int i = 0; i < 2; ++i) {
        game->window().push_key(SDLK_RETURN, true);
        game->window().push_key(SDLK_RETURN, false);
    }
    engine::DeviceState devices;
    engine::WindowEvents events;
    for (int i = 0; i < 4; ++i) {
        game->window().pump(devices, events);
        enters += events.was_pressed(engine::key::return_key) ? 1 : 0;
    }
    EXPECT_EQ(enters, 2);
}

}  // namespace
