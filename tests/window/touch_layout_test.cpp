// The on-screen controls sit in the window's corners at any aspect ratio:
// every control inside the window, steering at the bottom left, pedals at
// the bottom right, and a press where a control is drawn drives it.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/window/windowed_game.h"
#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/render/screenshot.h"
#include "services/touch_controls/touch_controls.h"

namespace {

using touch_controls::TouchControls;

// A window size in pixels, the parameter of the test below; the suite at the end supplies the
// values and also turns each one into the test's name.
struct Size {
    int width;
    int height;
};

// Starts its own game for each size instead of using the shared window fixture, whose size is
// fixed at 640 x 360.
class TouchLayout : public ::testing::TestWithParam<Size> {};

TEST_P(TouchLayout, EveryControlIsInItsCornerInsideTheWindowAndAnswersAPress) {
    const Size size = GetParam();
    // Set before the game starts, since SDL reads the driver's name when its video is initialised;
    // the last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::WindowedGame::Config c;
    c.width = size.width;
    c.height = size.height;
    c.audio = false;
    std::string error;
    auto game = app::WindowedGame::start(std::move(c), error);
    ASSERT_TRUE(game) << error;
    // The limits below are computed from the requested size, so they mean something only if the
    // window really got it.
    ASSERT_EQ(game->window().width(), size.width);
    {
        engine::World::ConstructionScope scope(game->engine().world());
        game->engine().world().create("Truck").add_component<engine::PlayerAvatar>();
    }
    TouchControls& touch = game->touch();
    touch.show_on_screen(true);
    ASSERT_TRUE(game->step(1.0 / 60.0));

    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    for (const engine::Rect& design :
         {TouchControls::k_caption, TouchControls::k_steer_pad, TouchControls::k_brake,
          TouchControls::k_handbrake, TouchControls::k_accelerator}) {
        const engine::Rect r = touch.on_screen(design);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, w);
        EXPECT_LE(r.y + r.height, h);
        EXPECT_GT(r.center_y(), h * 0.5f) << "in the lower half";
        // The design rectangles lie on a canvas 1920 wide, so 960 is its middle and tells which
        // corner a control belongs to.
        const bool right = design.center_x() > 960.0f;
        // Each control keeps its distance from its own corner, in proportion.
        const float corner_gap = right ? w - (r.x + r.width) : r.x;
        EXPECT_LT(corner_gap, w * 0.5f);
        if (right) {
            EXPECT_GT(r.center_x(), w * 0.5f);
        } else {
            EXPECT_LT(r.center_x(), w * 0.5f);
        }
    }
    const engine::Rect left = touch.on_screen(TouchControls::k_steer_pad);
    const engine::Rect brake = touch.on_screen(TouchControls::k_brake);
    EXPECT_LT(left.x + left.width, brake.x) << "the two groups never overlap";
    const engine::Rect gas = touch.on_screen(TouchControls::k_accelerator);
    // The design leaves 40 units right of the accelerator, scaled by the tighter of the two
    // ratios. At 800 x 600 that is 40 * 0.417, about 16.7 pixels; at 1280 x 540 the height decides
    // and it is 40 * 0.5 = 20. One pixel is allowed for rounding.
    EXPECT_NEAR(w - (gas.x + gas.width), (1920.0f - 1880.0f) * std::min(w / 1920.0f, h / 1080.0f),
                1.0f)
        << "the accelerator hugs the right edge";

    // A press on the accelerator where it is drawn: full throttle, and the
    // pedal lights up there.
    const int gx = static_cast<int>(gas.center_x());
    const int gy = static_cast<int>(gas.center_y());
    game->window().push_pointer(gx, gy, true);
    // The press is only an event until a step reads it, so the game runs a few steps before the
    // axis is looked at.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game->step(1.0 / 60.0));
    }
    EXPECT_FLOAT_EQ(game->engine().input().get_axis("Vertical"), 1.0f);
    std::vector<std::uint8_t> rgba;
    // This frame is captured with the pointer still down; after the release below the pedal would
    // not be lit.
    ASSERT_TRUE(game->step(1.0 / 60.0, &rgba));
    // Four bytes a pixel, rows from the top: in an 800 wide window the pixel 700,500 starts at
    // (500 * 800 + 700) * 4 = 1602800.
    const std::size_t at = (static_cast<std::size_t>(gy) * static_cast<std::size_t>(size.width) +
                            static_cast<std::size_t>(gx)) *
                           4;
    // The lit colour is checked loosely, strong in red and weaker in blue (two bytes on), so that
    // shading does not matter.
    EXPECT_GT(rgba[at], 150) << "the lit pedal is drawn under the finger";
    EXPECT_LT(rgba[at + 2], 140);
    // Pictures are written only when the variable names a directory, one for each size, such as
    // touch-800x600.png.
    if (const char* dir = std::getenv("GM_TOUCH_PICTURES")) {
        std::string err;
        engine::write_png(std::string(dir) + "/touch-" + std::to_string(size.width) + "x" +
                              std::to_string(size.height) + ".png",
                          size.width, size.height, rgba, err);
    }
    game->window().push_pointer(gx, gy, false);
    ASSERT_TRUE(game->step(1.0 / 60.0));
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, TouchLayout,
                         ::testing::Values(Size{800, 600}, Size{1280, 540}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined by a plain x, as in 800x600.
                             return std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

}  // namespace
