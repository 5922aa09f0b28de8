// Where the keys' focus is, screen by screen: the default starts it, the
// pointer moves it, the first key after the pointer acts, a dialog takes it and gives it back, a
// browsing screen's arrows press its arrow buttons, and keys held into a new screen are quiet.
#include <SDL.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/platform/ui_painter.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "window_fixture.h"

namespace {

class Focus : public test::WindowFixture {
  public:
    // The screens' steps below drive the fixture through these.
    using test::WindowFixture::click;
    using test::WindowFixture::frames;
    using test::WindowFixture::world;
    void point(int x, int y) {
        game->window().push_pointer(x, y, false);
        frames(2);
    }
    void tap(int sdl_key) {
        game->window().push_key(sdl_key, true);
        game->window().push_key(sdl_key, false);
        frames(2);
    }
    engine::Button& button(const char* name, const engine::Rect& r,
                           engine::GameObject* parent = nullptr) {
        engine::World::ConstructionScope scope(world());
        auto& b = world().create(name, parent).add_component<engine::Button>();
        b.rect = r;
        b.on_click.add_listener([this, name] { pressed += std::string(name) + " "; });
        return b;
    }
    std::string focused() {
        const engine::UiElement* f = game->painter().focused();
        return f ? f->game_object().name() : "none";
    }
    std::string pressed;
};

TEST_F(Focus, TheRingFollowsTheScreensRules) {
    struct Step {
        std::function<void(Focus&)> act;
        const char* focus;    // the control wearing the ring after it, or "none"
        const char* pressed;  // the presses so far
    };
    struct Screen {
        const char* what;
        std::function<void(Focus&)> build;
        std::vector<Step> steps;
    };
    const auto key = [](int k) { return [k](Focus& f) { f.tap(k); }; };
    const auto click = [](int x, int y) {
        return [x, y](Focus& f) {
            f.click(x, y);
            f.frames(2);
        };
    };
    const auto point = [](int x, int y) { return [x, y](Focus& f) { f.point(x, y); }; };
    const auto results = [](Focus& f) {
        f.button("Restart", {300, 800, 500, 150});
        f.button("Next", {1400, 800, 300, 130}).is_default = true;
    };
    // Window pixels are a third of the canvas. No key only shows the ring:
    // each one acts, on the control the ring is on or would be on.
    const Screen screens[] = {
        {"results: the first Enter presses the highlighted NEXT, not the biggest",
         results,
         {{key(SDLK_RETURN), "Next", "Next "}}},
        {"the first arrow moves from the default",
         results,
         {{key(SDLK_LEFT), "Restart", ""}, {key(SDLK_RETURN), "Restart", "Restart "}}},
        {"after the mouse the first key acts where the pointer is, else on the default",
         results,
         {{click(183, 291), "none", "Restart "},
          {key(SDLK_RETURN), "Restart", "Restart Restart "},
          {point(5, 5), "none", "Restart Restart "},
          {key(SDLK_RETURN), "Next", "Restart Restart Next "}}},
        {"a click that changes the screen: the first Enter presses the new default",
         [](Focus& f) {
             engine::Button& accept = f.button("Accept", {760, 60, 400, 90});
             engine::World::ConstructionScope scope(f.world());
             engine::GameObject& menu = f.world().create("Menu");
             f.button("Play", {660, 400, 600, 150}, &menu);
             f.button("Garage", {760, 650, 400, 120}, &menu);
             menu.set_active(false);
             accept.on_click.add_listener([&accept, &menu] {
                 accept.game_object().set_active(false);
                 menu.set_active(true);
             });
         },
         {{click(320, 35), "none", "Accept "}, {key(SDLK_RETURN), "Play", "Accept Play "}}},
        {"a dialog takes the focus and gives it back to what opened it",
         [](Focus& f) {
             f.button("Play", {660, 300, 600, 150});
             engine::Button& rate = f.button("Rate", {760, 600, 400, 120});
             engine::World::ConstructionScope scope(f.world());
             engine::GameObject& dialog = f.world().create("Dialog");
             dialog.add_component<engine::Image>().rect = {0, 0, 1920, 1080};
             engine::Button& ok = f.button("Ok", {760, 500, 400, 120}, &dialog);
             dialog.set_active(false);
             rate.on_click.add_listener([&dialog] { dialog.set_active(true); });
             ok.on_click.add_listener([&dialog] { dialog.set_active(false); });
         },
         {{key(SDLK_DOWN), "Rate", ""},
          {key(SDLK_RETURN), "Ok", "Rate "},
          {key(SDLK_RETURN), "Rate", "Rate Ok "},
          // Opened by the mouse it wears no ring until a key, which acts.
          {click(320, 220), "none", "Rate Ok Rate "},
          {point(330, 225), "none", "Rate Ok Rate "},
          {key(SDLK_RETURN), "Rate", "Rate Ok Rate Ok "}}},
        {"a panel with nothing to press wears no ring; what it covered has it back after",
         [](Focus& f) {
             engine::Button& play = f.button("Play", {660, 300, 600, 150});
             engine::World::ConstructionScope scope(f.world());
             engine::GameObject& loading = f.world().create("Loading");
             loading.add_component<engine::Image>().rect = {0, 0, 1920, 1080};
             loading.set_active(false);
             play.on_click.add_listener([&loading] { loading.set_active(true); });
         },
         {{key(SDLK_RETURN), "none", "Play "},
          {[](Focus& f) {
               f.world().find("Loading")->set_active(false);
               f.frames(2);
           },
           "Play", "Play "}}},
        {"in a browsing screen Left and Right press its arrows",
         [](Focus& f) {
             f.button("Next", {1500, 930, 380, 120});
             f.button("LeftArrow", {60, 430, 140, 200}).pressed_by_move = engine::NavMove::left;
             f.button("RightArrow", {1720, 430, 140, 200}).pressed_by_move = engine::NavMove::right;
         },
         {{key(SDLK_RIGHT), "Next", "RightArrow "},
          {key(SDLK_LEFT), "Next", "RightArrow LeftArrow "}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        world().unload_scene_objects();
        game->painter().cancel_presses();
        pressed.clear();
        s.build(*this);
        frames(2);
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            s.steps[i].act(*this);
            EXPECT_EQ(focused(), s.steps[i].focus);
            EXPECT_EQ(pressed, s.steps[i].pressed);
        }
    }
}

TEST_F(Focus, AThrottleHeldThroughTheFinishDoesNotMoveTheNextScreensRing) {
    engine::GameObject* truck = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        truck = &world().create("Truck");
        truck->add_component<engine::PlayerAvatar>();
    }
    button("Restart", {300, 800, 500, 150});
    button("Next", {1400, 800, 300, 130}).is_default = true;
    game->engine().time().time_scale = 1.0;
    game->window().push_key(SDLK_UP, true);
    frames(10);
    truck->set_active(false);  // the finish: the results are the screen now
    frames(90);                // well past the held arrow's repeat delay
    EXPECT_EQ(focused(), "none") << "the held throttle says nothing to the results";
    game->window().push_key(SDLK_UP, false);
    frames(2);
    tap(SDLK_RETURN);
    EXPECT_EQ(focused(), "Next") << "a fresh key does, and starts on the default";
    EXPECT_EQ(pressed, "Next ");
}

// A panel of the retained UI drawn over the focused control (the loading
// panel over the menu's PLAY) hides its ring, and Enter there presses
// nothing; once the panel goes, the ring is back where it was.
TEST_F(Focus, APanelDrawnOverTheFocusedControlHidesItsRing) {
    button("Play", {100, 300, 500, 150});
    tap(SDLK_DOWN);
    ASSERT_EQ(focused(), "Play");
    EXPECT_NE(game->painter().ring_drawn_on(), nullptr);
    engine::GameObject* loading = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        loading = &world().create("Loading");
        loading->add_component<engine::Image>().rect = {0, 0, 1920, 1080};
    }
    frames(2);
    EXPECT_EQ(game->painter().ring_drawn_on(), nullptr) << "the ring showed through the panel";
    tap(SDLK_RETURN);
    EXPECT_EQ(pressed, "") << "a key pressed the control under the panel";
    loading->set_active(false);
    frames(2);
    tap(SDLK_DOWN);
    EXPECT_NE(game->painter().ring_drawn_on(), nullptr);
}

}  // namespace
