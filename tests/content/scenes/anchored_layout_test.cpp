// The game's screens held on to their window edges at 4:3.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/canvas_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toast_lane.h"
#include "engine/ui/ui_element.h"
#include "game/core/scene_names.h"
#include "support/engine_fixture.h"

namespace {

using engine::Rect;

// Sides are compared one by one, so a failure shows which of them moved. The tolerance only
// absorbs rounding; the layout checks against window edges allow half a pixel.
void expect_rect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Tests load a scene first, then ask for an element by name. Its canvas rectangle is mapped
// through the anchor it resolves to, giving window pixels for the size asked.
class Anchored : public test::EngineFixture {
  protected:
    Anchored() { make_engine({.game_scenes = true}); }
    // The element type matters where one object carries several: a button and its caption share a
    // name but have separate rectangles, and comparing the two shows that they move together.
    template <class Element = engine::UiElement>
    Rect at_4_3(const char* name) {
        return in_window<Element>(name, 800, 600);
    }
    template <class Element = engine::UiElement>
    const Element* element(const char* name) {
        // Hidden panels too: the first object of that name in creation order.
        const engine::GameObject* o = nullptr;
        for (const auto& candidate : world().objects()) {
            // Once a match is held the later ones are ignored, so a name used twice in a scene
            // always means the object created first.
            o = o ? o : (candidate->name() == name ? candidate.get() : nullptr);
        }
        // The fatal assertions of the test library work only in functions returning void, so this
        // records a failure and goes on; callers may get null.
        EXPECT_NE(o, nullptr) << name;
        const auto* e = o ? o->get_component<Element>() : nullptr;
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    template <class Element = engine::UiElement>
    Rect in_window(const char* name, int width, int height) {
        const Element* e = element<Element>(name);
        // A missing element gives an empty rectangle, its failure having been recorded already, so
        // the test can go on to its other checks.
        return e ? engine::CanvasTransform::fit(width, height)
                       .to_window(e->rect, engine::resolved_anchor(*e))
                 : Rect{};
    }
};

TEST_F(Anchored, TheMenuSidebarSpansTheWindowAtTheLeftAndItsButtonsFollowIt) {
    ASSERT_TRUE(eng->scenes().load_now(game::scenes::Mainmenu));
    const Rect sidebar = at_4_3("MainMenuPanel");
    // The canvas is 1920 wide, so an 800 pixel window scales it by 0.4167 and the margin of 90
    // becomes 37.5 pixels.
    EXPECT_NEAR(sidebar.x, 90.0f * 800.0f / 1920.0f, 0.5f);
    EXPECT_NEAR(sidebar.y, 0.0f, 0.5f);
    EXPECT_NEAR(sidebar.height, 600.0f, 0.5f);
    const Rect play = at_4_3("PlayButton");
    EXPECT_GT(play.x, sidebar.x);
    EXPECT_LT(play.x + play.width, sidebar.x + sidebar.width);
    // A button's caption sits on its object beside it and goes where it goes.
    const Rect back = at_4_3<engine::Button>("BackButton");
    expect_rect(at_4_3<engine::Text>("BackButton"), back);
    // A margin of 30 scales to 12.5 pixels, so the button ends at 587.5.
    EXPECT_NEAR(back.y + back.height, 600.0f - 30.0f * 800.0f / 1920.0f, 0.5f)
        << "the garage's BACK at the bottom";
    // Settings sits in the window's bottom right corner, not in the band
    // the 16:9 canvas leaves above and below.
    const Rect settings = at_4_3<engine::Button>("SettingsButton");
    const float s = 800.0f / 1920.0f;
    EXPECT_NEAR(settings.x + settings.width, 800.0f - 40.0f * s, 0.5f);
    EXPECT_NEAR(settings.y + settings.height, 600.0f - 30.0f * s, 0.5f);
    expect_rect(at_4_3<engine::Text>("SettingsButton"), settings);
}

TEST_F(Anchored, TheHudStartsAtTheTopOfA4By3Window) {
    // Level and vehicle go into the store before the load, so the gameplay scene starts with both
    // already chosen.
    store.set_int("Level", 1);
    store.set_int("Vehicle", 1);
    ASSERT_TRUE(eng->scenes().load_now("GamePlayNight"));
    // At this width the 1080 canvas rows take 450 of the 600 pixels. Centred, they would leave 75
    // above, and an element not held to the top edge would start below that.
    EXPECT_LT(at_4_3("InfoBacking").y, 10.0f) << "not in a band 75 px down";
    const Rect pause = at_4_3("PauseButton");
    EXPECT_NEAR(pause.x + pause.width, 800.0f - 40.0f * 800.0f / 1920.0f, 0.5f)
        << "at the right edge";
    EXPECT_LT(pause.y, 300.0f);
}

TEST_F(Anchored, TheLevelGridsButtonsHoldOnToTheWindowsCornersAt4By3) {
    const float s = 800.0f / 1920.0f;
    for (const char* scene : {"NightMod", "SnowMod"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(eng->scenes().load_now(scene));
        const Rect back = at_4_3<engine::Button>("BackButton");
        EXPECT_NEAR(back.x, 60.0f * s, 0.5f);
        EXPECT_NEAR(back.y + back.height, 600.0f - 30.0f * s, 0.5f);
        expect_rect(at_4_3<engine::Text>("BackButton"), back);
        const Rect unlock = at_4_3<engine::Button>("UnlockButton");
        EXPECT_NEAR(unlock.x + unlock.width, 800.0f - 60.0f * s, 0.5f);
        EXPECT_NEAR(unlock.y + unlock.height, 600.0f - 30.0f * s, 0.5f);
        // The heading's 60 canvas units become 25 pixels from the window's top; in a centred
        // canvas it would stand at 100.
        EXPECT_NEAR(at_4_3<engine::Text>("Heading").y, 60.0f * s, 0.5f) << "at the top edge";
    }
}

// The development benches hold on to the top left corner too: their first
// button stands as far below the window's top as on the canvas, scaled.
TEST_F(Anchored, TheBenchesStartAtTheTopLeftCornerOfA4By3Window) {
    struct Case {
        const char* scene;
        const char* first_button;
        float x;
        float y;
    };
    const float s = 800.0f / 1920.0f;
    // The positions are canvas units: 60, 150 comes out at 25, 62.5 in the window, and 40, 140 at
    // about 16.7, 58.3.
    for (const Case& c : {Case{"AdsPanel", "Initialize", 60.0f, 150.0f},
                          Case{"AdsTest", "OneButtonDialog", 40.0f, 140.0f}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(eng->scenes().load_now(c.scene));
        const Rect first = at_4_3<engine::Button>(c.first_button);
        EXPECT_NEAR(first.x, c.x * s, 0.5f);
        EXPECT_NEAR(first.y, c.y * s, 0.5f);
        expect_rect(at_4_3<engine::Text>(c.first_button), first);
    }
}

// A toast on the main menu lies beside the sidebar, title and all, and
// under the top banner, at every window shape the game supports.
TEST_F(Anchored, TheToastLaneClearsTheMenusTitleAndTheBanner) {
    ASSERT_TRUE(eng->scenes().load_now(game::scenes::Mainmenu));
    struct Size {
        int width;
        int height;
    };
    for (const Size& size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const engine::CanvasTransform fit = engine::CanvasTransform::fit(size.width, size.height);
        // Mapping a unit square gives the pixels per canvas unit as its width: about 0.417 at
        // 800x600, 0.667 at 1280x720 and 1 at 1920x1080.
        const float s = fit.to_window(Rect{0.0f, 0.0f, 1.0f, 1.0f}, engine::k_toast_anchor).width;
        const Rect sidebar = in_window("MainMenuPanel", size.width, size.height);
        const Rect title = in_window<engine::Text>("Heading", size.width, size.height);
        // Only the lower edge of this strip is used, so its width of 1 has no meaning; 100 is the
        // banner's height on the canvas.
        const Rect banner_foot =
            fit.to_window(Rect{0.0f, 0.0f, 1.0f, 100.0f}, engine::UiAnchor::top_left());
        for (int row : {0, 1}) {
            const Rect toast = fit.to_window(engine::toast_row(row), engine::k_toast_anchor);
            EXPECT_GE(toast.x, sidebar.x + sidebar.width) << "row " << row;
            EXPECT_GE(toast.x, title.x + title.width) << "row " << row;
            EXPECT_GE(toast.y, banner_foot.y + banner_foot.height) << "row " << row;
            // At 800x600 the 240 units kept free are 100 pixels, so a toast must end by x = 700.
            EXPECT_LE(toast.x + toast.width, static_cast<float>(size.width) - 240.0f * s)
                << "clear of the HUD buttons";
        }
    }
}

// The top right banner (640 x 100 on the canvas, held on to the window's
// top right corner) leaves the results card whole at every window shape.
TEST_F(Anchored, TheTopRightBannerClearsTheResultsCard) {
    for (const char* scene : {"Game Over", "Game Over Snow"}) {
        ASSERT_TRUE(eng->scenes().load_now(scene));
        struct Size {
            int width;
            int height;
        };
        for (const Size& size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            // The left edge is 1920 - 640 = 1280. At 800x600 the banner covers x from about 533 to
            // 800 and ends about 42 pixels down.
            const Rect banner =
                engine::CanvasTransform::fit(size.width, size.height)
                    .to_window(Rect{1280.0f, 0.0f, 640.0f, 100.0f}, engine::UiAnchor::top_right());
            for (const char* part : {"Card", "Title"}) {
                const Rect r = in_window(part, size.width, size.height);
                // The banner fills the corner up to the top and right edges, so a part can clear
                // it only from below or from the left. Touching edges count as apart.
                const bool apart = r.y >= banner.y + banner.height || r.x + r.width <= banner.x;
                EXPECT_TRUE(apart) << part << " top " << r.y << " under a banner ending at "
                                   << banner.y + banner.height;
            }
        }
    }
}

// A dialog's card hides what is under it; the shade around it only dims.
TEST_F(Anchored, EveryMenuDialogsCardIsOpaque) {
    struct Case {
        const char* scene;
        const char* dialog;
    };
    for (const Case& c : {Case{"Mainmenu", "ExitDialog"}, Case{"Mainmenu", "UnlockDialog"},
                          Case{"Mainmenu", "NotEnoughCashDialog"}, Case{"NightMod", "LockDialog"},
                          Case{"SnowMod", "LockDialog"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.dialog);
        ASSERT_TRUE(eng->scenes().load_now(c.scene));
        // The dialog's own image is the shade and its child Box is the card. Dialogs may be hidden
        // after the load, which the search by name allows for.
        const engine::Image* shade = element<engine::Image>(c.dialog);
        ASSERT_NE(shade, nullptr);
        EXPECT_LT(shade->color.a, 1.0f);
        const engine::GameObject* box = shade->game_object().find_child("Box");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->get_component<engine::Image>(), nullptr);
        EXPECT_EQ(box->get_component<engine::Image>()->color.a, 1.0f);
    }
}

}  // namespace
