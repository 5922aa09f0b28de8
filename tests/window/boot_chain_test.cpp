// The boot chain in the window: the first start's terms dialog is drawn by
// the overlay painter and answers a real click.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "window_fixture.h"

namespace {

class BootChain : public test::WindowFixture {};

// The painter's overlay buttons are this blue (see UiPainter::button).
bool overlay_button_blue(glm::ivec3 c) {
    return std::abs(c.r - 56) < 12 && std::abs(c.g - 102) < 12 && std::abs(c.b - 179) < 12;
}

TEST_F(BootChain, TheTermsDialogIsDrawnAndItsLowestButtonAcceptsThem) {
    engine::SceneManager& scenes = game->engine().scenes();
    if (!scenes.catalogue().find(0)) {
        GTEST_SKIP() << "this build has no boot scene";
    }
    ASSERT_TRUE(scenes.load_now(0));
    frames(3);
    const test::Picture p = picture();
    // The lowest row of button blue is the dialog's Accept button.
    int lowest = -1;
    int left = p.width;
    int right = -1;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (overlay_button_blue(p.at(x, y))) {
                lowest = y;
            }
        }
    }
    ASSERT_GE(lowest, 0) << "no dialog button on screen";
    for (int x = 0; x < p.width; ++x) {
        if (overlay_button_blue(p.at(x, lowest))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_NE(p.at(p.width / 2, lowest - 40), p.at(4, 4)) << "the dialog's panel covers the middle";
    click((left + right) / 2, lowest - 5);
    frames(5);
    EXPECT_EQ(scenes.active_build_index(), 1) << "accepting the terms goes on to the splash";
}

}  // namespace
