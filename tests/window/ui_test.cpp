// Retained UI, overlays and the immediate-mode GUI in the real window: the
// canvas scaled to 640 x 360 (a third), presses made through SDL's events.
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/text.h"
#include "window_fixture.h"

namespace {

// Rectangles of retained UI are given in canvas units, 1920 x 1080, while clicks and picture
// samples are in window pixels, a third of that. Each test builds its objects inside a
// construction scope, runs frames and then looks at pixels or at a counter.
class Ui : public test::WindowFixture {
  protected:
    // Makes a button whose clicks are counted in the caller's variable. The listener keeps the
    // pointer, so the counter must live as long as the button can still be clicked.
    engine::Button& button_at(const engine::Rect& r, int* clicks) {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create("Button");
        auto& b = o.add_component<engine::Button>();
        b.rect = r;
        b.on_click.add_listener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(Ui, APanelShowsItsColourInsideItsRectangleAndNotOutside) {
    {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create("Panel");
        auto& img = o.add_component<engine::Image>();
        img.rect = {600, 300, 720, 480};  // window pixels 200,100 .. 440,260
        img.color = {1.0f, 0.0f, 1.0f, 1.0f};
    }
    const test::Picture p = picture();
    const glm::ivec3 magenta(255, 0, 255);
    EXPECT_EQ(p.at(320, 180), magenta);
    // The samples stay two or three pixels away from the edges at 200, 100, 440 and 260, so
    // rounding at an edge cannot decide the result.
    EXPECT_EQ(p.at(202, 102), magenta) << "just inside the top-left corner";
    EXPECT_EQ(p.at(437, 257), magenta) << "just inside the bottom-right corner";
    EXPECT_NE(p.at(197, 180), magenta) << "just left of it";
    EXPECT_NE(p.at(443, 180), magenta) << "just right of it";
    EXPECT_NE(p.at(320, 97), magenta) << "just above it";
    EXPECT_NE(p.at(320, 263), magenta) << "just below it";

    world().find("Panel")->set_active(false);
    EXPECT_NE(picture().at(320, 180), magenta) << "a hidden panel is not drawn";
}

// An opaque backdrop over the whole canvas is queued as a clear of the
// window, not a rectangle: it must still reach every pixel with its exact
// colour, hide what was drawn before it, leave what comes after it, and give
// the later panels back their clipping; a translucent one is still blended.
TEST_F(Ui, ABackdropOverTheWholeCanvasCoversWhatIsBeneathItAndNotWhatComesAfter) {
    // Kept outside the scope because the same component is made translucent in the second half of
    // the test.
    engine::Image* backdrop = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        auto& below = world().create("Below").add_component<engine::Image>();
        below.rect = {600, 300, 720, 480};  // window pixels 200,100 .. 440,260
        below.color = {1.0f, 0.0f, 1.0f, 1.0f};
        backdrop = &world().create("Backdrop").add_component<engine::Image>();
        backdrop->rect = {0, 0, 1920, 1080};
        backdrop->color = {0.2f, 0.4f, 0.6f, 1.0f};
        auto& above = world().create("Above").add_component<engine::Image>();
        above.rect = {0, 0, 300, 300};  // window pixels 0,0 .. 100,100
        above.color = {0.0f, 1.0f, 0.0f, 1.0f};
    }
    const glm::ivec3 backdrop_colour(51, 102, 153);  // 0.2, 0.4, 0.6 in 8 bits
    const glm::ivec3 green(0, 255, 0);
    const test::Picture p = picture();
    // The middle, three corners of the window, and two points inside the magenta panel's own
    // corners. The fourth corner, 0,0, is left out because the green panel lies there.
    for (const glm::ivec2 at : {glm::ivec2(320, 180), glm::ivec2(639, 359), glm::ivec2(0, 359),
                                glm::ivec2(639, 0), glm::ivec2(202, 102), glm::ivec2(437, 257)}) {
        EXPECT_EQ(p.at(at.x, at.y), backdrop_colour) << "at " << at.x << "," << at.y;
    }
    EXPECT_EQ(p.at(2, 2), green) << "a panel after the backdrop is drawn over it";
    EXPECT_EQ(p.at(97, 97), green);
    EXPECT_EQ(p.at(103, 50), backdrop_colour) << "and clipped to its own rectangle";

    // Only the alpha changes. Mixed half and half over magenta, red comes to about (51 + 255) / 2
    // = 153, well above the limit of 100, while the backdrop alone has 51.
    backdrop->color = {0.2f, 0.4f, 0.6f, 0.5f};
    const test::Picture translucent = picture();
    const glm::ivec3 blended = translucent.at(320, 180);
    EXPECT_NE(blended, backdrop_colour);
    EXPECT_GT(blended.r, 100) << "the magenta panel shows through a translucent backdrop";
    // 600,300 lies outside the magenta panel, which ends at 440,260, so the backdrop mixes with
    // something else there.
    EXPECT_NE(translucent.at(600, 300), blended) << "and only where it lies";
}

TEST_F(Ui, AClickAtAButtonsCentreRunsItsOperationAndOneOutsideDoesNot) {
    int clicks = 0;
    engine::Button& b = button_at({600, 300, 300, 120}, &clicks);  // window 200,100 .. 300,140
    frames(1);
    click(250, 120);
    frames(3);
    EXPECT_EQ(clicks, 1);
    // Ten pixels past the right edge at 300, then ten below the bottom edge at 140; the count must
    // stay at the one from before.
    click(310, 120);  // beside it
    click(250, 150);  // below it
    frames(3);
    EXPECT_EQ(clicks, 1);

    // A panel created after the button covers it and takes the press.
    {
        engine::World::ConstructionScope scope(world());
        auto& cover = world().create("Cover").add_component<engine::Image>();
        cover.rect = {0, 0, 1920, 1080};
        cover.color = {0, 0, 0, 0.5f};
    }
    click(250, 120);
    frames(3);
    EXPECT_EQ(clicks, 1);
    // The cover goes first, so that the interactable flag alone can be what stops the next click.
    world().find("Cover")->set_active(false);
    b.interactable = false;
    click(250, 120);
    frames(3);
    EXPECT_EQ(clicks, 1) << "a button that is not interactable does nothing";
}

TEST_F(Ui, APressThatEndsOffTheButtonIsNoClick) {
    int clicks = 0;
    button_at({600, 300, 300, 120}, &clicks);
    frames(1);
    // Press and release are pushed apart, with a frame between them, because click() would put
    // both at one point. The press is inside the button and the release far outside its 200,100 ..
    // 300,140.
    game->window().push_pointer(250, 120, true);
    frames(1);
    game->window().push_pointer(500, 300, false);
    frames(2);
    EXPECT_EQ(clicks, 0);
}

// Counts how often the immediate-mode button reports a press; it asks for the gui phase, the one
// on_gui belongs to.
class ImmediateButton : public engine::Behaviour {
  public:
    int presses = 0;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::gui; }
    void on_gui() override {
        // The call both places the button and answers whether it was pressed. This rectangle is in
        // window pixels, not canvas units: its centre is 200,130, exactly where the test clicks.
        if (engine::gui::button({100, 100, 200, 60}, "Press")) {
            ++presses;
        }
    }
};

TEST_F(Ui, AnImmediateButtonPressedBySyntheticClickReturnsTrueOnce) {
    ImmediateButton* gui = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        gui = &world().create("Gui").add_component<ImmediateButton>();
    }
    frames(1);
    click(200, 130);
    // More frames than the click needs, so a button that kept answering true would push the count
    // past one.
    frames(5);
    EXPECT_EQ(gui->presses, 1);
    click(50, 50);
    frames(5);
    EXPECT_EQ(gui->presses, 1) << "a click outside presses nothing";
}

// An overlay that dims the whole canvas and has one button in the middle. Canvas 810,465 ..
// 1110,615 is window 270,155 .. 370,205, so a click at 320,180 hits its centre.
class OverlayWithButton : public engine::OverlayLayer {
  public:
    int presses = 0;
    void draw_overlay(engine::OverlayPainter& p) override {
        p.fill({0, 0, 1920, 1080}, {0, 0, 0, 0.6f});
        if (p.button({810, 465, 300, 150}, "OK", engine::ButtonRole::none)) {
            ++presses;
        }
    }
};

TEST_F(Ui, AnOverlayButtonTakesTheClickAndTheGameBelowGetsNone) {
    int clicks = 0;
    // The same rectangle as the overlay's button, so a single click position is over both and only
    // the layering decides who gets it.
    button_at({810, 465, 300, 150}, &clicks);
    OverlayWithButton overlay;
    // The layer is registered by address and stays until the attachment is reset. The overlay is
    // declared first and therefore outlives the attachment, even when the test leaves early.
    engine::Attachment layer = engine::add_overlay_layer(&overlay);
    frames(1);
    click(320, 180);
    frames(3);
    layer.reset();
    EXPECT_EQ(overlay.presses, 1);
    EXPECT_EQ(clicks, 0);
    click(320, 180);
    frames(3);
    EXPECT_EQ(clicks, 1) << "with the overlay gone the button is reachable again";
}

TEST_F(Ui, TextIsDrawnInItsColour) {
    {
        engine::World::ConstructionScope scope(world());
        auto& t = world().create("Label").add_component<engine::Text>();
        t.rect = {0, 0, 1920, 1080};
        t.text = "MMMM";
        // 300 canvas units are about 100 window pixels, large enough for solid strokes in the
        // picture.
        t.font_size = 300.0f;
        t.color = {0.0f, 1.0f, 0.0f, 1.0f};
    }
    const test::Picture p = picture();
    int green = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const glm::ivec3 c = p.at(x, y);
            // Blended pixels at the glyphs' edges may fall short of these limits and are then not
            // counted, which the wide bounds below allow for. The upper one is half of 640 * 360,
            // or 115200 pixels.
            green += c.g > 200 && c.r < 60 && c.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 2000) << "glyphs cover part of the middle of the window";
    EXPECT_LT(green, p.width * p.height / 2) << "glyphs, not a filled box";
}

}  // namespace
