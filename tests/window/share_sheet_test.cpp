// The desktop share sheet in the window: the TestPanel's Share button opens
// it over the game, Copy text puts the store link on the clipboard, Close
// closes it; all with the pointer, as a tester uses it.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "window_fixture.h"

namespace {

class ShareSheetInTheWindow : public test::WindowFixture {
  protected:
    // Keeps a picture for a person to look at when GM_SHOTS_DIR is set.
    static void keep(const test::Picture& p, const char* name) {
        if (const char* dir = std::getenv("GM_SHOTS_DIR")) {
            std::string error;
            engine::write_png(std::string(dir) + "/" + name + ".png", p.width, p.height, p.rgba,
                              error);
        }
    }
    static int px(float canvas) { return static_cast<int>(canvas * k_width / 1920.0f); }
    static bool light(glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
};

TEST_F(ShareSheetInTheWindow, ShareOpensTheSheetAndItsButtonsWork) {
    ASSERT_TRUE(game->engine().scenes().load_now("TestPanel"));
    frames(2);
    const glm::ivec3 before = picture().at(px(960.0f), px(700.0f));
    EXPECT_FALSE(light(before)) << "no sheet before Share";

    click(px(60.0f + 280.0f), px(800.0f + 60.0f));  // the Share button's centre
    frames(3);
    const test::Picture open = picture();
    keep(open, "share_sheet");
    EXPECT_TRUE(light(open.at(px(960.0f), px(700.0f)))) << "the sheet's panel";

    click(px(720.0f + 150.0f), px(950.0f + 45.0f));  // Copy text
    frames(2);
    EXPECT_EQ(game->engine().app().last_copied(),
              "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally");
    EXPECT_TRUE(light(picture().at(px(960.0f), px(700.0f)))) << "copying keeps the sheet open";

    click(px(1060.0f + 150.0f), px(950.0f + 45.0f));  // Close
    frames(2);
    EXPECT_FALSE(light(picture().at(px(960.0f), px(700.0f)))) << "closed";
}

}  // namespace
