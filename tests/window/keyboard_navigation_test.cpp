// Every screen answers the keyboard as well as the pointer: a dialog drawn
// above the game and the retained UI's panels, with no code of their own,
// and a text field of the inspector keeps its keys from the game.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/platform/ui_painter.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "window_fixture.h"

namespace {

// The tests drive the game as a player would, through key and pointer events pushed into the
// window, and read the result from the painter's focus, the press counters or the drawn picture.
class Keyboard : public test::WindowFixture {
  protected:
    // Both halves of the tap are pushed before a frame runs, so the key is never held from one
    // frame to the next. A test that needs a held key pushes the press and the release itself,
    // with frames in between.
    void tap(int sdl_key) {
        game->window().push_key(sdl_key, true);
        game->window().push_key(sdl_key, false);
        frames(2);
    }
    // Builds a button with a text child that fills the same rectangle. The listener keeps the
    // clicks pointer, not a copy of the count, so the int must outlive every press of the button.
    // The tests call this inside a ConstructionScope of their own as well as outside one, so the
    // scope opened here may be nested.
    engine::Button& button(const char* name, const char* label, const engine::Rect& r, int* clicks,
                           engine::GameObject* parent = nullptr,
                           engine::ButtonRole role = engine::ButtonRole::none) {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create(name, parent);
        auto& b = o.add_component<engine::Button>();
        b.rect = r;
        b.role = role;
        b.on_click.add_listener([clicks] { ++*clicks; });
        auto& t = world().create("Label", &o).add_component<engine::Text>();
        t.rect = r;
        t.text = label;
        return b;
    }
    // Pixels of the focus ring's amber just outside a canvas rectangle.
    int ring_pixels_around(const test::Picture& p, const engine::Rect& r) {
        // Canvas units are three to a window pixel. For the rectangle 760, 700, 400 x 90, x0 is
        // 253 - 3 = 250, x1 is 386 + 2 = 388 and y is 745 / 3 = 248. The samples at x 250, 251,
        // 388 and 389 lie just outside the button's left and right edges.
        const int x0 = static_cast<int>(r.x / 3.0f) - 3;
        const int x1 = static_cast<int>((r.x + r.width) / 3.0f) + 2;
        const int y = static_cast<int>(r.center_y() / 3.0f);
        int n = 0;
        // Two neighbouring pixels a side, halfway down the rectangle, so the result runs from 0 to
        // 4. Callers ask only for more than 0, which one amber pixel is enough to give.
        for (int x : {x0, x0 + 1, x1, x1 + 1}) {
            const glm::ivec3 c = p.at(x, y);
            // The whole colour test is the condition of the ?:, as && binds tighter, so a pixel
            // adds 1 only when red, green and blue are all in range.
            n += c.r > 200 && c.g > 150 && c.g < 240 && c.b < 120 ? 1 : 0;
        }
        return n;
    }
};

// No arrow or Tab is sent before Enter: the ring must already be there when the dialog opens, and
// one key must be enough to go on from scene 0 to scene 1.
TEST_F(Keyboard, TheFirstStartsTermsDialogIsAcceptedWithEnterAlone) {
    engine::SceneManager& scenes = game->engine().scenes();
    if (!scenes.catalogue().find(0)) {
        GTEST_SKIP() << "this build has no boot scene";
    }
    ASSERT_TRUE(scenes.load_now(0));
    frames(3);
    // The dialog took the focus when it opened, lit on its main button.
    const test::Picture ring = picture();
    // Optional: the picture is saved only when the variable names a directory. The error text is
    // not checked, so a failed write does not fail the test.
    if (const char* dir = std::getenv("GM_SHOTS_DIR")) {
        std::string error;
        engine::write_png(std::string(dir) + "/terms_focus.png", ring.width, ring.height, ring.rgba,
                          error);
    }
    // The Accept button (canvas 760, 700, 400 x 90) wears the ring.
    EXPECT_GT(ring_pixels_around(ring, {760, 700, 400, 90}), 0);
    tap(SDLK_RETURN);
    frames(5);
    EXPECT_EQ(scenes.active_build_index(), 1)
        << "the focus starts on the dialog's main button, Accept, and Enter presses it";
}

// Follows one focus through a dialog, its closing, the menu under it, the pointer and a disabled
// button. Each step starts from the focus the one before left, so the order of the taps matters.
TEST_F(Keyboard, ArrowsEnterAndEscapeWorkTheFrontmostPanelOfAnyScreen) {
    int play = 0;
    int garage = 0;
    int yes = 0;
    int no = 0;
    engine::GameObject* dialog = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        auto& menu = world().create("Menu");
        menu.add_component<engine::Image>().rect = {0, 0, 1920, 1080};
        button("PlayButton", "Play", {660, 300, 600, 150}, &play, &menu);
        button("GarageButton", "Garage", {760, 520, 400, 120}, &garage, &menu);
        // A root object of its own, not a child of the menu, so it can close without touching the
        // menu. Its panel spans canvas 560 to 1360 by 240 to 840, which covers both menu buttons
        // completely.
        dialog = &world().create("QuitDialog");
        auto& panel = dialog->add_component<engine::Image>();
        panel.rect = {560, 240, 800, 600};
        panel.color = {0.1f, 0.1f, 0.1f, 1.0f};
        button("YesButton", "Yes", {660, 600, 240, 120}, &yes, dialog);
        engine::Button& no_button = button("ExitDialogNoButton", "No", {1020, 600, 240, 120}, &no,
                                           dialog, engine::ButtonRole::back);
        // A second listener beside the counting one: a press of No both counts and closes the
        // dialog. The pointer is captured by value.
        no_button.on_click.add_listener([dialog] { dialog->set_active(false); });
    }
    frames(2);
    // Yes and No share one row, at y 600, so Down has no other button to reach and the ring is on
    // Yes.
    tap(SDLK_DOWN);
    ASSERT_NE(game->painter().focused(), nullptr);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "YesButton")
        << "the dialog drawn over the menu holds the keys; the menu under it is out of reach";
    EXPECT_GT(ring_pixels_around(picture(), {660, 600, 240, 120}), 0) << "a visible focus ring";
    tap(SDLK_RIGHT);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "ExitDialogNoButton");
    // Back to Yes before Escape, so that the press counted on No can only come from its back role
    // and not from the focus.
    tap(SDLK_LEFT);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(no, 1) << "Escape presses the panel's No, whatever holds the focus";
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(dialog->active_self());

    // The focus left with the dialog, which nothing on the menu opened: the
    // ring stays on screen, on the menu's main button.
    frames(1);
    ASSERT_NE(game->painter().focused(), nullptr);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "PlayButton");
    // Play is centred at y 375 and Garage at y 580, so Down goes from one to the other.
    tap(SDLK_DOWN);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "GarageButton");
    tap(SDLK_RETURN);
    EXPECT_EQ(garage, 1);
    EXPECT_EQ(play, 0);
    tap(SDLK_DOWN);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "PlayButton")
        << "past the last control the focus wraps round";

    // The pointer takes over: the ring goes until the next key.
    game->window().push_pointer(10, 10, false);
    frames(2);
    EXPECT_EQ(game->painter().focused(), nullptr);
    // With the dialog closed and Garage disabled, Play is the one button left to press, so both
    // Tabs must end on it.
    world().find("GarageButton")->get_component<engine::Button>()->interactable = false;
    tap(SDLK_TAB);
    tap(SDLK_TAB);
    ASSERT_NE(game->painter().focused(), nullptr);
    EXPECT_EQ(game->painter().focused()->game_object().name(), "PlayButton")
        << "a control that cannot be pressed is skipped";
}

// Escape has two meanings here, chosen by role: it presses the pause button while driving and the
// back button once the panel is open. The truck stays active throughout, yet the arrows pass to
// the menu when the game is paused.
TEST_F(Keyboard, WhileDrivingTheArrowsSteerAndEscapePausesThenTheMenuTakesTheKeys) {
    // Pause and Resume share the ignored counter, which is not checked: their presses show in the
    // time scale and in whether the panel is active. Restart has its own, which must stay at 0.
    int restart = 0;
    int ignored = 0;
    engine::GameObject* pause_panel = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        world().create("Truck").add_component<engine::PlayerAvatar>();
        engine::Button& pause = button("PauseButton", "II", {1780, 40, 100, 100}, &ignored, nullptr,
                                       engine::ButtonRole::pause);
        pause_panel = &world().create("PausePanel");
        pause_panel->add_component<engine::Image>().rect = {0, 0, 1920, 1080};
        engine::Button& resume = button("ResumeButton", "Resume", {760, 400, 400, 120}, &ignored,
                                        pause_panel, engine::ButtonRole::back);
        button("RestartButton", "Restart", {760, 560, 400, 120}, &restart, pause_panel);
        pause_panel->set_active(false);
        // The listeners run after this block has ended, so they capture these two pointers by
        // value; a capture by reference would dangle.
        engine::GameObject* panel = pause_panel;
        engine::Time* time = &game->engine().time();
        pause.on_click.add_listener([panel, time] {
            time->time_scale = 0.0;
            panel->set_active(true);
        });
        resume.on_click.add_listener([panel, time] {
            time->time_scale = 1.0;
            panel->set_active(false);
        });
    }
    frames(2);
    tap(SDLK_DOWN);
    tap(SDLK_RETURN);
    EXPECT_EQ(game->painter().focused(), nullptr) << "driving: the arrows are the truck's";
    // Still 1.0, so Enter did not press the Pause button, the only one on screen at this point.
    EXPECT_EQ(game->engine().time().time_scale, 1.0);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(game->engine().time().time_scale, 0.0) << "Escape pressed the Pause button";
    ASSERT_TRUE(pause_panel->active_self());
    tap(SDLK_DOWN);
    ASSERT_NE(game->painter().focused(), nullptr);
    // Resume, at y 400, is where the move starts and Restart, at y 560, is below it. The Escape
    // that follows therefore has to resume with the focus on another button.
    EXPECT_EQ(game->painter().focused()->game_object().name(), "RestartButton")
        << "the first key in the pause menu moves from its main button";
    tap(SDLK_ESCAPE);
    EXPECT_EQ(game->engine().time().time_scale, 1.0) << "Escape in the pause menu resumes";
    EXPECT_FALSE(pause_panel->active_self());
    EXPECT_EQ(restart, 0);
}

// A panel of the immediate-mode GUI (a test panel) over a retained button.
class GuiPanel : public engine::Behaviour {
  public:
    int first = 0;
    int second = 0;
    // Names the gui phase as the one this behaviour takes part in, the phase on_gui belongs to.
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::gui; }
    void on_gui() override {
        // The call that draws the button also reports its press, so there is no listener: the
        // count goes up in the pass that returns true.
        if (engine::gui::button({100, 100, 200, 40}, "First")) {
            ++first;
        }
        if (engine::gui::button({100, 160, 200, 40}, "Second")) {
            ++second;
        }
    }
};

// One Down and one Enter tell three outcomes apart: Second counts the press if the keys work the
// panel, First if Down did not move, and UnderButton if the keys fell through.
TEST_F(Keyboard, TheImmediateModeGuisButtonsTakeTheKeysBeforeThePanelsUnderThem) {
    int under = 0;
    button("UnderButton", "Play", {660, 600, 600, 150}, &under);
    GuiPanel* panel = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        panel = &world().create("Panel").add_component<GuiPanel>();
    }
    frames(2);
    tap(SDLK_DOWN);  // the first key acts: it moves from the first button
    tap(SDLK_RETURN);
    EXPECT_EQ(panel->second, 1);
    EXPECT_EQ(panel->first, 0);
    EXPECT_EQ(under, 0) << "the keys went to the panel on top";
    panel->game_object().set_active(false);
    frames(2);
    tap(SDLK_RETURN);
    EXPECT_EQ(under, 1) << "with the panel gone the retained UI has them, the first Enter acting";
}

// Sends the same key twice, first with the text field focused and then without. The second half
// shows that the key does drive the axis, so the zero in the first half means something.
TEST_F(Keyboard, TypingInTheInspectorsTextFieldDoesNotDriveTheGame) {
    frames(1);
    tap(SDLK_F1);
    ASSERT_TRUE(game->inspector().open());
    frames(2);
    // Read only after frames have run with the inspector open; the width check makes sure there is
    // a real field to click before its centre is used.
    const engine::Rect field = game->inspector().filter_field();
    ASSERT_GT(field.width, 0.0f);
    click(static_cast<int>(field.center_x()), static_cast<int>(field.center_y()));
    frames(3);
    game->window().push_key(SDLK_w, true);
    game->window().push_key(SDLK_UP, true);
    // The same 20 frames as in the second half, where W alone is enough to take the axis past 0.5.
    frames(20);
    game->window().push_key(SDLK_w, false);
    game->window().push_key(SDLK_UP, false);
    frames(1);
    // A reference, so the checks further down read the input's current state and not a copy made
    // here.
    const engine::Input& input = game->engine().input();
    EXPECT_EQ(input.get_axis("Vertical"), 0.0f) << "keys typed into a text field are not throttle";
    EXPECT_FALSE(input.get_key('w'));

    // Out of the field (a click beside the inspector), the same key drives.
    click(635, 355);
    frames(3);
    game->window().push_key(SDLK_w, true);
    frames(20);
    EXPECT_GT(input.get_axis("Vertical"), 0.5f);
    game->window().push_key(SDLK_w, false);
    frames(1);
}

}  // namespace
