// The simulated ads in the window: a banner drawn at its position, a test
// interstitial covering the game with a close button that works, and a
// rewarded ad that refuses to close while it counts down.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/toast_lane.h"
#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/menus/vehicle_selection.h"
#include "services/ads_sdk/ad_network.h"
#include "window_fixture.h"

namespace {

// Loads the AdsTest scene and hands each test the ads plugin and the network behind it. A test
// asks for an ad through `ads`, runs a few frames for it to take effect, then judges by a pixel,
// by `network` or by the log.
class AdsInTheWindow : public test::WindowFixture {
  protected:
    void SetUp() override {
        // The base goes first, because the lines after it use `game`. A fatal failure in here
        // makes GoogleTest skip the test's body, so the tests use both pointers without checking
        // them again.
        test::WindowFixture::SetUp();
        ASSERT_TRUE(game->engine().scenes().load_now("AdsTest"));
        frames(2);
        ads = game::AdsPluginScript::Instance();
        ASSERT_NE(ads, nullptr);
        network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
    }
    // Keeps a picture for a person to look at when GM_SHOTS_DIR is set.
    void keep(const test::Picture& p, const char* name) {
        if (const char* dir = std::getenv("GM_SHOTS_DIR")) {
            std::string error;
            engine::write_png(std::string(dir) + "/" + name + ".png", p.width, p.height, p.rgba,
                              error);
        }
    }
    // Canvas (1920 x 1080) to window pixels.
    static int px(float canvas) { return static_cast<int>(canvas * k_width / 1920.0f); }

    game::AdsPluginScript* ads = nullptr;
    ads_sdk::AdNetwork* network = nullptr;
};

// Each channel may be off by at most 9, which leaves room for rounding: a wanted 242 accepts 233
// to 251.
bool near(glm::ivec3 c, glm::ivec3 want) {
    return std::abs(c.r - want.r) < 10 && std::abs(c.g - want.g) < 10 &&
           std::abs(c.b - want.b) < 10;
}

TEST_F(AdsInTheWindow, BannerIsDrawnAtItsPositionAndNowhereElse) {
    const glm::ivec3 before = picture().at(k_width - 3, 3);
    ads->RequestBannerTopRight();
    frames(3);
    const test::Picture p = picture();
    keep(p, "banner_top_right");
    const glm::ivec3 banner_fill{242, 242, 235};
    EXPECT_TRUE(near(p.at(k_width - 3, 3), banner_fill)) << "top-right corner is the banner";
    EXPECT_NE(p.at(k_width - 3, 3), before);
    EXPECT_FALSE(near(p.at(3, 3), banner_fill)) << "nothing at the top left";
    EXPECT_FALSE(near(p.at(k_width - 3, k_height - 3), banner_fill)) << "nothing at the bottom";
}

// The rectangle ad in the middle of the screen, then a full-screen dialog
// of the game over it: the dialog's card is seen, not the ad; a toast lies
// clear of the top banner and above the ad.
TEST_F(AdsInTheWindow, FullScreenDialogsAndToastsAreAboveTheAdsViews) {
    const glm::ivec3 banner_fill{242, 242, 235};
    ads->RequestRectangle(ads_sdk::AdPosition::center);
    ads->ShowRectangleAd();
    ads->RequestBannerTopRight();
    frames(3);
    // A corner of the rectangle, clear of its caption.
    const int ax = px(700.0f);
    // The point (700, 700) serves twice: it shows the ad now, and later it has to lie inside the
    // card, which spans 680 to 1240 across and 300 to 780 down.
    const int ay = px(700.0f);
    EXPECT_TRUE(near(picture().at(ax, ay), banner_fill)) << "the rectangle";
    {
        engine::World::ConstructionScope scope(game->engine().world());
        auto& shade = game->engine().world().create("Shade").add_component<engine::Image>();
        shade.rect = {0.0f, 0.0f, 1920.0f, 1080.0f};
        shade.color = {0.0f, 0.0f, 0.0f, 0.5f};
        // Only the shade sets this flag. The card is its child and leaves it alone, yet must also
        // come out above the rectangle ad.
        shade.above_ad_views = true;
        auto& card = game->engine().world().create("Card", &shade.game_object());
        auto& image = card.add_component<engine::Image>();
        image.rect = {680.0f, 300.0f, 560.0f, 480.0f};
        image.color = {0.8f, 0.1f, 0.1f, 1.0f};
    }
    game::AndroidDialogAndToastBinding::instance->toastShort("Toast over the ad");
    frames(3);
    const test::Picture p = picture();
    keep(p, "dialog_over_rectangle");
    // The opaque card comes out near 204, 26, 26, while the ad under the shade alone would be
    // about 121, 121, 117, so the thresholds below tell them apart.
    const glm::ivec3 card = p.at(ax, ay);
    EXPECT_TRUE(card.r > 150 && card.g < 80 && card.b < 80)
        << "the dialog's card: " << card.r << " " << card.g << " " << card.b;
    // Half-opaque black halves what lies under it: 242, 242, 235 becomes 121, 121, 117 in whole
    // numbers. A banner drawn over the shade would keep its full 242 and fail.
    EXPECT_TRUE(near(p.at(k_width - 3, 3), glm::ivec3(banner_fill) / 2))
        << "the banner, under the dialog's shade";
    const engine::Rect toast = engine::toast_row(1);
    EXPECT_FALSE(near(p.at(px(toast.x + 20.0f), px(toast.center_y())), glm::ivec3(banner_fill) / 2))
        << "the toast above the rectangle's view";
    EXPECT_GE(toast.y, 100.0f) << "the toast's lane is under the top banners";
}

TEST_F(AdsInTheWindow, InterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
    ads->RequestInterstitial();
    frames(3);
    ASSERT_TRUE(ads->IsinterstitailaAvailable());
    ads->ShowInterstitial();
    frames(3);
    ASSERT_NE(network->presenting(), nullptr);
    EXPECT_TRUE(game->engine().suspended()) << "the game waits behind the ad";
    // Read once the ad is up. The exact comparison after five more frames holds only if the engine
    // adds nothing at all to its clock while suspended.
    const double game_time = game->engine().time().time;
    frames(5);
    EXPECT_EQ(game->engine().time().time, game_time) << "no game time passes behind it";
    const test::Picture p = picture();
    keep(p, "interstitial");
    EXPECT_TRUE(near(p.at(k_width / 2, k_height / 2), {235, 237, 242})) << "the test ad's panel";

    click(px(1790.0f), px(90.0f));  // the close button
    frames(5);
    EXPECT_EQ(network->presenting(), nullptr);
    EXPECT_FALSE(game->engine().suspended());
    EXPECT_GT(game->engine().time().time, game_time);
}

TEST_F(AdsInTheWindow, RewardedAdCannotBeClosedWhileItCountsDown) {
    ads->CreateAndLoadRewardedAd();
    frames(3);
    ASSERT_TRUE(ads->IsRewardedAwailable());
    ads->ShowRewardedAd();
    frames(3);
    ASSERT_NE(network->presenting(), nullptr);
    keep(picture(), "rewarded_countdown");
    // The same click closes the ad at the end of this test, so here it is the countdown that
    // refuses it.
    click(px(1790.0f), px(90.0f));
    frames(3);
    EXPECT_NE(network->presenting(), nullptr) << "five seconds have not passed yet";
    EXPECT_FALSE(network->reward_granted());
    // At 1/60 s a frame, 300 frames are 5 s, on top of those already run since the ad was shown.
    // The reward is checked before the closing click, so it has to come from the countdown and not
    // from closing.
    frames(300);
    EXPECT_TRUE(network->reward_granted());
    click(px(1790.0f), px(90.0f));
    frames(3);
    EXPECT_EQ(network->presenting(), nullptr) << "closed once the countdown ran";
}

// Records the texts an overlay asks to draw.
class TextRecorder final : public engine::OverlayPainter {
  public:
    void fill(const engine::Rect&, const engine::Color&) override {}
    void text(const engine::Rect&, std::string_view s, float, const engine::Color&,
              engine::TextAlign) override {
        texts.emplace_back(s);
    }
    bool button(const engine::Rect&, std::string_view, engine::ButtonRole) override {
        // No button ever counts as pressed, so drawing into this recorder cannot dismiss the ad.
        // Labels are not kept, so only text() calls feed the check in the test below.
        return false;
    }
    std::vector<std::string> texts;
};

TEST_F(AdsInTheWindow, AWatchedRewardedAdSaysTheCashTheGamePays) {
    // With no countdown to wait for, the reward is due as soon as the ad is up, and three frames
    // are enough.
    network->settings().rewarded_countdown = 0.0;
    ads->CreateAndLoadRewardedAd();
    frames(3);
    ASSERT_TRUE(ads->IsRewardedAwailable());
    ads->ShowRewardedAd();
    frames(3);
    ASSERT_TRUE(network->reward_granted());
    TextRecorder shown;
    network->draw_overlay(shown);
    // Built from the game's own constant, so the ad's wording has to follow a change of the
    // reward: a value of 500 would be sought as "+500$".
    const std::string paid =
        "+" + std::to_string(game::VehicleSelection::k_reward_cash) + "$";  // as the garage says
    bool says_it = false;
    for (const std::string& t : shown.texts) {
        says_it = says_it || t.find(paid) != std::string::npos;
        EXPECT_EQ(t.find("coins"), std::string::npos) << t;
    }
    EXPECT_TRUE(says_it) << "the test ad names the " << paid << " the garage promises";
}

TEST_F(AdsInTheWindow, NativeDialogAnswersAClickOnItsPositiveButton) {
    game::AndroidDialogAndToastBinding* bridge = game::AndroidDialogAndToastBinding::instance;
    ASSERT_NE(bridge, nullptr);
    bridge->dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No", "", "Tag 002");
    frames(3);
    const test::Picture p = picture();
    keep(p, "native_dialog");
    EXPECT_TRUE(near(p.at(px(960.0f), px(320.0f)), {250, 250, 250})) << "the dialog's panel";
    // Emptied before the click, so that an answer found afterwards can only be one logged since.
    engine::log().clear_capture();
    // Positive is the rightmost button: its centre in the canvas.
    click(px(1380.0f - 120.0f), px(680.0f + 38.0f));
    frames(4);
    bool answered = false;
    for (const auto& line : engine::log().captured()) {
        // The whole line has to match, tag included: the tag given to the dialog comes back with
        // the button's answer.
        answered = answered || line.text == "pressedPositive Tag 002";
    }
    EXPECT_TRUE(answered) << "the click reached the bridge by object name";
    bridge->toastShort("Test Message");
    frames(2);
    keep(picture(), "toast");
}

TEST_F(AdsInTheWindow, TheKeyboardAloneAnswersANativeDialogAndClosesATestAd) {
    game::AndroidDialogAndToastBinding* bridge = game::AndroidDialogAndToastBinding::instance;
    ASSERT_NE(bridge, nullptr);
    bridge->dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No", "", "Tag 003");
    frames(3);
    engine::log().clear_capture();
    auto tap = [this](int sdl_key) {
        // Press and release both go in before the next frame runs; the frames after them let the
        // game act on the key.
        game->window().push_key(sdl_key, true);
        game->window().push_key(sdl_key, false);
        frames(3);
    };
    tap(SDLK_ESCAPE);  // the dialog's No
    bool answered = false;
    for (const auto& line : engine::log().captured()) {
        answered = answered || line.text == "pressedNegative Tag 003";
    }
    EXPECT_TRUE(answered) << "Escape answered No";

    // A new tag and a second emptied capture keep the first dialog's answer from counting for this
    // one.
    bridge->dialogBoxWithTwoButtons("Again", "Test Message", "Yes", "No", "", "Tag 004");
    frames(3);
    engine::log().clear_capture();
    // The dialog took the focus on the first of its two equal buttons.
    tap(SDLK_RIGHT);  // Yes is the rightmost
    // Enter presses whatever has the focus, so this answers Yes only if the arrow moved it there;
    // with the focus left on No, the line sought below would not appear.
    tap(SDLK_RETURN);
    answered = false;
    for (const auto& line : engine::log().captured()) {
        answered = answered || line.text == "pressedPositive Tag 004";
    }
    EXPECT_TRUE(answered) << "arrows and Enter answered Yes";

    ads->RequestInterstitial();
    frames(3);
    ads->ShowInterstitial();
    frames(3);
    // Checked before the key goes in: with no ad on the screen, the last check would pass without
    // Enter having closed anything.
    ASSERT_NE(network->presenting(), nullptr);
    tap(SDLK_RETURN);  // the ad took the focus on its one button, Close
    frames(2);
    EXPECT_EQ(network->presenting(), nullptr) << "Enter closed the test ad";
}

}  // namespace
