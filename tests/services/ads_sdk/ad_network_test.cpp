// The simulated ads network: when results and events arrive, what fill,
// latency and outcomes do, how full-screen ads suspend the game, and what
// the window draws.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "services/ads_sdk/ad_network.h"
#include "services/ads_sdk/banner_view.h"
#include "services/ads_sdk/interstitial_ad.h"
#include "services/ads_sdk/mobile_ads.h"
#include "services/ads_sdk/rewarded_ad.h"
#include "support/engine_fixture.h"
#include "support/overlay_recorder.h"

namespace {

using ads_sdk::AdNetwork;
using ads_sdk::AdPosition;
using ads_sdk::AdRequest;
using ads_sdk::AdSize;
using ads_sdk::AdState;
using ads_sdk::BannerView;
using ads_sdk::InterstitialAd;
using ads_sdk::RewardedAd;
using ads_sdk::RewardedOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has the id shape the network accepts, so a load under it fails only when fill is switched off.
// LoadFailuresCarryTheNetworksMessage uses a shorter id to see the refusal.
constexpr const char* k_unit = "ca-app-pub-1234567890123456/1234567890";

// Two things move independently here: `now` is the network's clock and changes only when a test
// assigns it, while frames(n) runs engine frames, in which queued events are delivered. A test of
// a delay therefore sets `now` and then runs a frame; a test of delivery order leaves `now` at 0.
class AdNetworkTest : public test::EngineFixture {
  protected:
    AdNetworkTest() : network(ads_sdk::AdNetworkSettings{}, [this] { return now; }) {
        attach(network);
        engine::log().clear_capture();
    }

    // Records a full-screen ad's events in order.
    template <class Ad>
    void journal(Ad& ad) {
        ad.on_ad_loaded.add_listener([this] { events.push_back("loaded"); });
        ad.on_ad_failed_to_load.add_listener([this](const ads_sdk::AdError& e) {
            events.push_back("failed-to-load: " + e.message);
        });
        ad.on_ad_opening.add_listener([this] { events.push_back("opened"); });
        ad.on_ad_closed.add_listener([this] { events.push_back("closed"); });
        // The branch is discarded for other ad types when the template is instantiated, so banners
        // and interstitials can be journalled without having the reward and failed-to-show events.
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            ad.on_user_earned_reward.add_listener([this](const ads_sdk::Reward& r) {
                // The cast drops the decimals that std::to_string would print for a floating
                // amount, so a reward of 10 reads "earned 10 coins".
                events.push_back("earned " + std::to_string(static_cast<int>(r.amount)) + " " +
                                 r.type);
            });
            ad.on_ad_failed_to_show.add_listener([this](const ads_sdk::AdError& e) {
                events.push_back("failed-to-show: " + e.message);
            });
        }
    }

    // Clock reading in seconds. It must stay declared above `network`: members are initialised in
    // declaration order, and the network is handed a lambda that reads this one.
    double now = 0.0;
    AdNetwork network;
    // Shared by all ads journalled in a test. Entries carry no ad name, so a test that goes
    // through several ads clears it between them.
    std::vector<std::string> events;
};

// load_ad only moves the banner to loading; the listener runs in the frame that follows. A loaded
// banner is on screen without a show call, unlike the full-screen ads below.
TEST_F(AdNetworkTest, ResultsArriveInTheNextDeliveryNeverInsideTheCall) {
    auto banner = BannerView::create(k_unit, AdSize::banner(), AdPosition::top_right);
    journal(*banner);
    banner->load_ad(AdRequest{});
    EXPECT_EQ(banner->state(), AdState::loading);
    EXPECT_THAT(events, IsEmpty());
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded"));
    EXPECT_TRUE(banner->on_screen());
    // Further frames must not deliver the same result again.
    frames(3);
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(AdNetworkTest, LatencyHoldsTheResultBack) {
    // Applies to loads made after this point. The load is requested at 0, so the result is due at
    // 1.0: a frame at 0.99 leaves the ad unloaded, and a frame at exactly 1.0 delivers it, which
    // makes the bound inclusive.
    network.settings().load_latency = 1.0;
    auto ad = InterstitialAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    now = 0.99;
    frames(1);
    EXPECT_FALSE(ad->is_loaded());
    now = 1.0;
    frames(1);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_THAT(events, ElementsAre("loaded"));
}

// Separates the two causes of failure: the first case has a good id but no fill, the second has
// fill but a malformed id, and the third shows that the same path loads when neither applies.
TEST_F(AdNetworkTest, LoadFailuresCarryTheNetworksMessage) {
    struct Case {
        bool fill;
        const char* unit;
        const char* expected;
    };
    const Case cases[] = {
        {false, k_unit, "failed-to-load: No fill."},
        {true, "ca-app-pub-123/456", "failed-to-load: Invalid ad unit id: ca-app-pub-123/456"},
        {true, k_unit, "loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        events.clear();
        // The settings outlive the loop pass, so each case sets fill itself; otherwise the first
        // case's false would carry over into the next ones.
        network.settings().fill = c.fill;
        auto ad = InterstitialAd::create(c.unit);
        journal(*ad);
        ad->load_ad(AdRequest{});
        frames(1);
        EXPECT_THAT(events, ElementsAre(c.expected));
        EXPECT_EQ(ad->is_loaded(), std::string(c.expected) == "loaded");
    }
}

// Covers two ways to lose an ad while its load is still outstanding: an explicit destroy() on an
// ad the test still holds, and letting go of the last reference.
TEST_F(AdNetworkTest, DestroyedOrDroppedAdsHearNothingMore) {
    auto destroyed =
        BannerView::create(k_unit, AdSize::medium_rectangle(), AdPosition::bottom_left);
    journal(*destroyed);
    destroyed->load_ad(AdRequest{});
    destroyed->destroy();
    auto dropped = RewardedAd::create(k_unit);
    dropped->on_ad_loaded.add_listener([this] { events.push_back("dropped loaded"); });
    dropped->load_ad(AdRequest{});
    // Releases the test's reference before any frame has run, so the queued result has no ad left
    // to reach. An ad already on screen is treated differently, see
    // AnAdOnScreenOutlivesTheGameDroppingIt.
    dropped.reset();
    frames(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(network.ads(ads_sdk::AdKind::rectangle), IsEmpty());
    EXPECT_THAT(network.ads(ads_sdk::AdKind::rewarded), IsEmpty());
}

// The loaded handler calls show() during a delivery. Its "opened" is not added to the delivery in
// progress but waits a frame, and with auto_close on "closed" takes one frame more, so the three
// events need three frames.
TEST_F(AdNetworkTest, WhatAHandlerRaisesWaitsForTheNextDelivery) {
    network.settings().auto_close = true;
    auto ad = InterstitialAd::create(k_unit);
    journal(*ad);
    // Captures the pointer by reference on purpose: a copy stored in the ad's own listener would
    // make the ad keep itself alive.
    ad->on_ad_loaded.add_listener([&ad] { ad->show(); });
    ad->load_ad(AdRequest{});
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded"));
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened"));
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "closed"));
}

TEST_F(AdNetworkTest, AFullScreenAdSuspendsTheGameUntilItCloses) {
    network.settings().auto_close = true;
    auto ad = InterstitialAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    // The game counts as suspended from the show() call itself, before "opened" has been
    // delivered, so no game step slips in between.
    EXPECT_TRUE(network.suspends_game());
    const double game_time = eng->time().time;
    frames(1);  // opened, still on screen
    EXPECT_TRUE(eng->suspended());
    // Exact equality is meant: a suspended frame adds nothing at all to game time, not merely a
    // small step.
    EXPECT_EQ(eng->time().time, game_time);
    frames(1);  // closed: the frame runs on
    EXPECT_FALSE(eng->suspended());
    EXPECT_FALSE(network.suspends_game());
    EXPECT_GT(eng->time().time, game_time);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "closed"));
    EXPECT_EQ(ad->state(), AdState::closed);
}

// auto_close is consulted while the ad is up, not captured at show(). Until it is switched on the
// ad stays open however many frames pass, because `now` stays at 0 and the countdown never runs
// out.
TEST_F(AdNetworkTest, SwitchingAutoCloseOnClosesTheAdAlreadyUp) {
    auto ad = RewardedAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    frames(3);
    EXPECT_THAT(events, ElementsAre("loaded", "opened"));
    network.settings().auto_close = true;
    frames(1);
    // One frame delivers both remaining events, and the reward comes before the close.
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "earned 10 coins", "closed"));
}

// The outcome is chosen just before each show. earn and skip both open and close the ad and differ
// only in the reward event; fail_show raises a single failure and never opens.
TEST_F(AdNetworkTest, RewardedOutcomesDecideWhatTheShowDoes) {
    network.settings().auto_close = true;
    struct Case {
        RewardedOutcome outcome;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {RewardedOutcome::earn, {"opened", "earned 10 coins", "closed"}},
        {RewardedOutcome::skip, {"opened", "closed"}},
        {RewardedOutcome::fail_show, {"failed-to-show: The ad could not be shown."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.back());
        auto ad = RewardedAd::create(k_unit);
        ad->load_ad(AdRequest{});
        frames(1);
        // The ad is journalled only after its load has been delivered, so the expected lists hold
        // what the show raises and no "loaded" entry.
        events.clear();
        journal(*ad);
        network.set_next_rewarded_outcome(c.outcome);
        ad->show();
        frames(3);
        EXPECT_EQ(events, c.expected);
        // Matters most for fail_show: a show that fails must not leave the game suspended with no
        // ad to close.
        EXPECT_FALSE(network.suspends_game());
    }
}

TEST_F(AdNetworkTest, AnOutcomeSetForTheNextShowIsUsedOnce) {
    network.settings().auto_close = true;
    // Set before any ad exists: the outcome is held by the network and is used up by the next
    // rewarded show. The first pass therefore skips, and the second falls back to the default,
    // which earns the reward.
    network.set_next_rewarded_outcome(RewardedOutcome::skip);
    for (const char* expected : {"skipped", "earned"}) {
        SCOPED_TRACE(expected);
        auto ad = RewardedAd::create(k_unit);
        bool earned = false;
        ad->on_user_earned_reward.add_listener(
            [&earned](const ads_sdk::Reward&) { earned = true; });
        ad->load_ad(AdRequest{});
        frames(1);
        ad->show();
        frames(3);
        EXPECT_EQ(earned, std::string(expected) == "earned");
    }
}

TEST_F(AdNetworkTest, ShowingARewardedAdThatIsNotLoadedFailsToShow) {
    auto ad = RewardedAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    // The load is still in flight, as no frame has run since load_ad. The refusal does not cancel
    // it: the ad still reports "loaded" in the same delivery.
    ad->show();
    EXPECT_FALSE(network.suspends_game());
    frames(1);
    // In the order raised: the refused show came before the load completed.
    EXPECT_THAT(events, ElementsAre("failed-to-show: The ad is not ready to be shown.", "loaded"));
}

// The countdown runs 5 s from the opening at 0. At 4.9 close_full_screen() is refused; the frame
// at 5.0 grants the reward but leaves the ad up and the game suspended until a close is accepted.
TEST_F(AdNetworkTest, TheRewardedCountdownGrantsTheRewardBeforeCloseIsOffered) {
    auto ad = RewardedAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened"));
    now = 4.9;
    frames(1);
    EXPECT_FALSE(network.close_full_screen());
    now = 5.0;
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "earned 10 coins"));
    EXPECT_TRUE(network.suspends_game());
    // True means the close was accepted; the "closed" event itself waits for the next frame.
    EXPECT_TRUE(network.close_full_screen());
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "earned 10 coins", "closed"));
    EXPECT_FALSE(network.suspends_game());
}

// A clock swapped in while an ad counts down carries on from the old one's
// reading: the countdown neither jumps to its end nor starts again.
TEST_F(AdNetworkTest, AReplacedClockCarriesOnFromTheOldReading) {
    auto ad = RewardedAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    now = 100.0;
    frames(1);
    ad->show();
    frames(1);
    // No frame runs between this step and the swap, so set_clock itself has to read the old clock
    // to learn that 3 s of the countdown have passed.
    now = 103.0;
    // The new clock starts far from the old one and below zero, so using its raw reading would
    // show at once. Its -50 stands for the old 103: -48.1 then means 104.9, which is 4.9 s after
    // the opening at 100, and -48 means 105, when the reward is due.
    double stepped = -50.0;
    network.set_clock([&stepped] { return stepped; });
    stepped = -48.1;  // 4.9 s after the opening
    frames(1);
    EXPECT_FALSE(network.close_full_screen());
    stepped = -48.0;
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "earned 10 coins"));
    EXPECT_TRUE(network.close_full_screen());
}

TEST_F(AdNetworkTest, AnAdOnScreenOutlivesTheGameDroppingIt) {
    auto ad = InterstitialAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    frames(1);
    // Drops the test's only reference. The network keeps the presented ad alive, listeners
    // included, so "closed" is still heard, and lets go of it once the close has been delivered.
    ad.reset();
    EXPECT_NE(network.presenting(), nullptr);
    EXPECT_TRUE(network.close_full_screen());
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "closed"));
    EXPECT_EQ(network.presenting(), nullptr);
}

TEST_F(AdNetworkTest, InitialisationReportsEveryAdapterInOrderAfterTheCall) {
    std::vector<std::string> seen;
    // The callback runs in a later frame, so what it captures by reference has to live until then.
    ads_sdk::MobileAds::initialize([&seen](const ads_sdk::InitializationStatus& status) {
        for (const auto& [name, adapter] : status.adapter_status_map()) {
            seen.push_back(
                name + (adapter.state == ads_sdk::AdapterState::ready ? " ready" : " not ready"));
        }
    });
    EXPECT_THAT(seen, IsEmpty());
    frames(1);
    // The order is the one the network reports, not alphabetical: sorted by name, the sample
    // adapter ("com.google.ads") would come before "com.google.android". A status map that sorts
    // its keys would fail here.
    EXPECT_THAT(seen, ElementsAre("com.google.android.gms.ads.MobileAds ready",
                                  "com.google.ads.mediation.sample.SampleAdapter not ready"));
    EXPECT_EQ(network.initialize_calls(), 1);
}

// Requests are recorded inside load_ad, so no frame is needed. Each record keeps the configuration
// as it was at that moment: the first still compares equal to the default after the second load
// was made with the tagged one.
TEST_F(AdNetworkTest, EachRequestIsRecordedWithTheConfigurationInForce) {
    ads_sdk::RequestConfiguration tagged;
    tagged.tag_for_child_directed_treatment = ads_sdk::TagForChildDirectedTreatment::yes;
    auto first = InterstitialAd::create(k_unit);
    first->load_ad(AdRequest{}.add_extra("npa", "1"));
    ads_sdk::MobileAds::set_request_configuration(tagged);
    auto second = RewardedAd::create(k_unit);
    second->load_ad(AdRequest{}.add_extra("npa", "0").add_extra("npa", "1"));
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[0].configuration, ads_sdk::RequestConfiguration{});
    EXPECT_EQ(network.requests()[1].configuration, tagged);
    EXPECT_EQ(network.requests()[1].kind, ads_sdk::AdKind::rewarded);
    // A repeated key replaces the value rather than adding a second extra.
    ASSERT_EQ(network.last_request()->request.extras().size(), 1u);
    EXPECT_EQ(*network.last_request()->request.extra("npa"), "1");
    EXPECT_EQ(ads_sdk::MobileAds::request_configuration(), tagged);
}

// Neither banner has been loaded, and raising an event by hand does not require it. Of the two
// banners only the one created last hears the event.
TEST_F(AdNetworkTest, EventsRaisedByHandGoToTheNewestAdOfTheKind) {
    auto older = BannerView::create(k_unit, AdSize::banner(), AdPosition::top);
    auto newer = BannerView::create(k_unit, AdSize::banner(), AdPosition::bottom);
    int older_opened = 0;
    int newer_opened = 0;
    older->on_ad_opening.add_listener([&older_opened] { ++older_opened; });
    newer->on_ad_opening.add_listener([&newer_opened] { ++newer_opened; });
    std::string error;
    ASSERT_TRUE(
        network.raise(ads_sdk::AdKind::banner, {ads_sdk::AdEventType::opened, {}, {}}, error));
    EXPECT_EQ(newer_opened, 0);  // queued, not delivered inside the call
    frames(1);
    EXPECT_EQ(older_opened, 0);
    EXPECT_EQ(newer_opened, 1);

    // Refusals are decided inside the call and explained in `error`: first an event that the kind
    // does not have, then a kind with no living ad. The empty event of the second call reads as
    // 'loaded' in its message.
    EXPECT_FALSE(
        network.raise(ads_sdk::AdKind::banner, {ads_sdk::AdEventType::earned, {}, {}}, error));
    EXPECT_EQ(error, "banner ads never raise 'earned'");
    EXPECT_FALSE(network.raise(ads_sdk::AdKind::interstitial, {}, error));
    EXPECT_EQ(error, "there is no interstitial ad to raise 'loaded' on");
}

// Uses TEST rather than the fixture, which would create a network. The ad never leaves the created
// state, and the only sign of the refused load is the logged error.
TEST(AdWithoutNetwork, NeverLoadsAndSaysSo) {
    ASSERT_EQ(AdNetwork::current(), nullptr);
    engine::log().clear_capture();
    auto ad = InterstitialAd::create(k_unit);
    ad->load_ad(AdRequest{});
    EXPECT_EQ(ad->state(), AdState::created);
    EXPECT_EQ(ad->serial(), 0u);
    ASSERT_FALSE(engine::log().captured().empty());
    EXPECT_EQ(engine::log().captured().back().level, engine::LogLevel::error);
    EXPECT_THAT(engine::log().captured().back().text, ::testing::HasSubstr("no ad network"));
}

TEST(AdWithoutNetwork, AnAdOutlivingItsNetworkIsInert) {
    std::shared_ptr<InterstitialAd> ad;
    {
        // The network lives only inside this block while the ad is held outside it, so the calls
        // below reach an ad whose network is gone. They must do no harm, and destroy() must still
        // change the state.
        AdNetwork network;
        ad = InterstitialAd::create(k_unit);
        EXPECT_EQ(AdNetwork::current(), &network);
    }
    EXPECT_EQ(AdNetwork::current(), nullptr);
    ad->load_ad(AdRequest{});
    ad->show();
    ad->destroy();
    EXPECT_EQ(ad->state(), AdState::destroyed);
}

// Records what the window would be asked to draw, and presses one label.
class RecordingPainter final : public engine::OverlayPainter {
  public:
    void fill(const engine::Rect& r, const engine::Color&) override { fills.push_back(r); }
    void text(const engine::Rect&, std::string_view s, float, const engine::Color&,
              engine::TextAlign) override {
        texts.emplace_back(s);
    }
    // Records each button offered, pressed or not, and answers true for the one whose label equals
    // `press`, as if the player had clicked it.
    bool button(const engine::Rect&, std::string_view label, engine::ButtonRole) override {
        buttons.emplace_back(label);
        return label == press;
    }
    std::vector<engine::Rect> fills;
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    std::string press;
};

TEST_F(AdNetworkTest, BannersAreDrawnAtTheirPositionAndSizeOnceLoaded) {
    auto top_right = BannerView::create(k_unit, AdSize::banner(), AdPosition::top_right);
    auto rect = BannerView::create(k_unit, AdSize::medium_rectangle(), AdPosition::bottom_left);
    top_right->load_ad(AdRequest{});
    rect->load_ad(AdRequest{});
    RecordingPainter before;
    network.draw_views(before);
    EXPECT_THAT(before.fills, IsEmpty());
    frames(1);
    RecordingPainter after;
    network.draw_views(after);
    ASSERT_EQ(after.fills.size(), 2u);
    // Positions are in a 1920 by 1080 layout, with ad sizes doubled: the 320 by 50 banner covers
    // 640 by 100 and so starts at x 1280, and the 250 high rectangle covers 500 and starts at y
    // 580.
    EXPECT_FLOAT_EQ(after.fills[0].x, 1920.0f - 640.0f);
    EXPECT_FLOAT_EQ(after.fills[0].y, 0.0f);
    EXPECT_FLOAT_EQ(after.fills[0].height, 100.0f);
    EXPECT_FLOAT_EQ(after.fills[1].x, 0.0f);
    EXPECT_FLOAT_EQ(after.fills[1].y, 1080.0f - 500.0f);
    // Takes effect in the next drawing without a frame in between.
    top_right->hide();
    RecordingPainter hidden;
    network.draw_views(hidden);
    EXPECT_EQ(hidden.fills.size(), 1u);
    // Views, not overlays: nothing of them above the game's dialogs.
    RecordingPainter above;
    network.draw_overlay(above);
    EXPECT_THAT(above.fills, IsEmpty());
}

TEST_F(AdNetworkTest, TheRewardedAdCountsDownThenItsCloseButtonCloses) {
    auto ad = RewardedAd::create(k_unit);
    journal(*ad);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    frames(1);
    // No frame runs before the drawing, so the text comes from the clock at that moment: 2.8 s are
    // left of the 5, rounded up to 3.
    now = 2.2;
    RecordingPainter counting;
    // Would press the button if it were drawn, which shows that the countdown offers none.
    counting.press = "Close";
    network.draw_overlay(counting);
    EXPECT_THAT(counting.texts, ::testing::Contains("Reward in 3 s"));
    EXPECT_THAT(counting.buttons, IsEmpty());
    // The reward is granted by the frame, so one must run before the overlay can report it and
    // offer the button.
    now = 5.0;
    frames(1);
    RecordingPainter done;
    done.press = "Close";
    network.draw_overlay(done);
    EXPECT_THAT(done.texts, ::testing::Contains("Reward granted: 10 coins"));
    EXPECT_THAT(done.buttons, ElementsAre("Close"));
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opened", "earned 10 coins", "closed"));
}

// At 4:3 the full-screen ad's close button (and the countdown in its
// place) is in the window's top right corner, not in the band above the ad.
TEST_F(AdNetworkTest, TheFullScreenAdsCloseButtonHoldsOnToTheTopRightCorner) {
    auto ad = RewardedAd::create(k_unit);
    ad->load_ad(AdRequest{});
    frames(1);
    ad->show();
    frames(1);
    // An 800 by 600 window is narrower than the 1920 by 1080 layout, so the width sets the scale,
    // about 0.417. The layout then fills 450 of the 600 pixels and leaves a 75 pixel band above
    // it. The 40 unit margin is about 16.7 pixels from the window's own edges; measured from the
    // layout's top it would be near 92.
    const float s = 800.0f / 1920.0f;
    test::OverlayRecorder counting;
    network.draw_overlay(counting);
    ASSERT_FALSE(counting.texts.empty());
    const engine::Rect dots = test::in_window(counting.texts.back(), 800, 600);
    EXPECT_EQ(counting.texts.back().text, "...");
    EXPECT_NEAR(dots.y, 40.0f * s, 0.5f);
    now = 5.0;
    frames(1);
    test::OverlayRecorder done;
    network.draw_overlay(done);
    ASSERT_EQ(done.buttons.size(), 1u);
    const engine::Rect close = test::in_window(done.buttons[0], 800, 600);
    EXPECT_NEAR(close.y, 40.0f * s, 0.5f);
    EXPECT_NEAR(close.x + close.width, 800.0f - 40.0f * s, 0.5f);
}

}  // namespace
