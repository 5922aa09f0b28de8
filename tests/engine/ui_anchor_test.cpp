// Anchors: where a canvas rectangle lands in a window that is not 16:9, and
// the game's screens held on to their edges at 4:3.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/canvas_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "game/core/scene_names.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnchorSide;
using engine::Rect;
using engine::UiAnchor;

void expect_rect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST(UiAnchor, EachSideKeepsItsScaledDistanceFromItsEdge) {
    // 960 x 960: scale 0.5, the canvas 540 high, centred 210 down.
    const auto t = engine::CanvasTransform::fit(960, 960);
    const Rect r{100.0f, 100.0f, 200.0f, 80.0f};
    struct Case {
        const char* what;
        UiAnchor anchor;
        Rect want;
    };
    const Case cases[] = {
        {"centre: where the canvas sits", UiAnchor::centre(), {50, 260, 100, 40}},
        {"nothing said: the centre", UiAnchor{}, {50, 260, 100, 40}},
        {"top left", UiAnchor::top_left(), {50, 50, 100, 40}},
        {"bottom right", UiAnchor::bottom_right(), {50, 470, 100, 40}},
        {"stretched down the window", {AnchorSide::start, AnchorSide::stretch}, {50, 50, 100, 460}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_rect(t.to_window(r, c.anchor), c.want);
    }
    // At 16:9 every anchor is the same place.
    const auto wide = engine::CanvasTransform::fit(1280, 720);
    expect_rect(wide.to_window(r, UiAnchor::bottom_right()), wide.to_window(r));
}

class Anchored : public test::EngineFixture {
  protected:
    Anchored() { make_engine({.global_scenes = true}); }
    template <class Element = engine::UiElement>
    Rect at_4_3(const char* name) {
        // Hidden panels too: the first object of that name in creation order.
        const engine::GameObject* o = nullptr;
        for (const auto& candidate : world().objects()) {
            o = o ? o : (candidate->name() == name ? candidate.get() : nullptr);
        }
        EXPECT_NE(o, nullptr) << name;
        const auto* e = o ? o->get_component<Element>() : nullptr;
        EXPECT_NE(e, nullptr) << name;
        return e ? engine::CanvasTransform::fit(800, 600).to_window(e->rect,
                                                                    engine::resolved_anchor(*e))
                 : Rect{};
    }
};

TEST_F(Anchored, TheMenuSidebarSpansTheWindowAtTheLeftAndItsButtonsFollowIt) {
    ASSERT_TRUE(eng->scenes().load_now(game::scenes::Mainmenu));
    const Rect sidebar = at_4_3("MainMenuPanel");
    EXPECT_NEAR(sidebar.x, 90.0f * 800.0f / 1920.0f, 0.5f);
    EXPECT_NEAR(sidebar.y, 0.0f, 0.5f);
    EXPECT_NEAR(sidebar.height, 600.0f, 0.5f);
    const Rect play = at_4_3("PlayButton");
    EXPECT_GT(play.x, sidebar.x);
    EXPECT_LT(play.x + play.width, sidebar.x + sidebar.width);
    // A button's caption sits on its object beside it and goes where it goes.
    const Rect back = at_4_3<engine::Button>("BackButton");
    expect_rect(at_4_3<engine::Text>("BackButton"), back);
    EXPECT_NEAR(back.y + back.height, 600.0f - 30.0f * 800.0f / 1920.0f, 0.5f)
        << "the garage's BACK at the bottom";
}

TEST_F(Anchored, TheHudStartsAtTheTopOfA4By3Window) {
    store.set_int("Level", 1);
    store.set_int("Vehicle", 1);
    ASSERT_TRUE(eng->scenes().load_now("GamePlayNight"));
    EXPECT_LT(at_4_3("InfoBacking").y, 10.0f) << "not in a band 75 px down";
    const Rect pause = at_4_3("PauseButton");
    EXPECT_NEAR(pause.x + pause.width, 800.0f - 40.0f * 800.0f / 1920.0f, 0.5f)
        << "at the right edge";
    EXPECT_LT(pause.y, 300.0f);
}

}  // namespace
