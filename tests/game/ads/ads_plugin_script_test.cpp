// The ad manager: its single instance, its four slots, the requests it
// builds, its handlers' log lines and follow-ups, the time-scale restore and
// the reward event.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/app/services.h"
#include "engine/time/time.h"
#include "game/ads/medaition_setting.h"
#include "game/ads/rectangularad.h"
#include "services/ads_sdk/mobile_ads.h"

namespace {

using ads_sdk::AdKind;
using ads_sdk::AdPosition;
using ads_sdk::AdState;
using game::AdsPluginScript;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Works on the network and clock of the fixture. Events and finished loads reach the manager on a
// frame, so the tests step frames between an action and the log lines they expect from it.
class AdsPluginScriptTest : public test::AdsFixture {
  protected:
    std::size_t requests() const { return network.requests().size(); }
    // ASSERT_TRUE leaves only this helper, not the calling test: a refused event is reported with
    // the network's error text and the test runs on. Callers step a frame before they read the
    // log.
    void raise(AdKind kind, ads_sdk::AdEvent event) {
        std::string error;
        ASSERT_TRUE(network.raise(kind, std::move(event), error)) << error;
    }
};

// Removal is deferred. The second manager is marked at once but goes away only in frames(1), so
// Instance is read on both sides of that step. Tearing down the second must not clear Instance or
// the slots of the first.
TEST_F(AdsPluginScriptTest, ASecondAdManagerRemovesItselfAndTheFirstKeepsItsSlots) {
    auto& first = make_ad_manager();
    first.RequestBannerTopRight();
    const auto banner = first.bannerView;
    auto& second = make_ad_manager("AdsManager (2)");
    EXPECT_EQ(AdsPluginScript::Instance(), &first);
    EXPECT_TRUE(second.game_object().marked_for_destroy());
    EXPECT_TRUE(first.game_object().kept_across_loads());
    frames(1);
    EXPECT_EQ(AdsPluginScript::Instance(), &first);
    EXPECT_EQ(first.bannerView, banner);
    EXPECT_EQ(world().find_components<AdsPluginScript>().size(), 1u);
}

TEST_F(AdsPluginScriptTest, DestroyingTheAdManagerClearsInstanceAndSilencesItsHandlers) {
    // With the clock at 0, a latency of 1.0 keeps the load pending while the manager is destroyed.
    // Moving now to 1.0 makes it due, so the last frame is where a handler left subscribed would
    // write its line.
    network.settings().load_latency = 1.0;
    auto& ads = make_ad_manager();
    ads.RequestInterstitial();
    world().destroy(ads.game_object());
    frames(1);
    now = 1.0;
    frames(1);
    EXPECT_EQ(AdsPluginScript::Instance(), nullptr);
    EXPECT_FALSE(logged("HandleInterstitialLoaded event received"));
}

TEST_F(AdsPluginScriptTest, ABannerAtANewPositionReplacesTheOldOne) {
    auto& ads = make_ad_manager();
    ads.RequestBannerTop();
    // This line is written by the request itself: no frame has run yet, so the ad has not reported
    // a load.
    EXPECT_THAT(log_lines(), ElementsAre("**************Baner Loaded*************"));
    frames(1);
    // The slot is overwritten by the next request, so the old ad is kept here to read its state
    // afterwards.
    const auto old = ads.bannerView;
    ads.RequestBannerBottomRight();
    // The old banner is destroyed inside the request, with no frame in between, which leaves the
    // network with one live banner rather than two.
    EXPECT_EQ(old->state(), AdState::destroyed);
    const auto live = network.ads(AdKind::banner);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], ads.bannerView);
    EXPECT_EQ(ads.bannerView->position(), AdPosition::bottom_right);
    EXPECT_EQ(ads.bannerView->size(), ads_sdk::AdSize::banner());
    EXPECT_EQ(ads.bannerView->ad_unit_id(), game::MedaitionSetting::admobBannerAdId);
}

TEST_F(AdsPluginScriptTest, EachBannerOperationUsesItsPosition) {
    struct Case {
        void (AdsPluginScript::*request)();
        AdPosition position;
    };
    const Case cases[] = {
        {&AdsPluginScript::RequestBannerTop, AdPosition::top},
        {&AdsPluginScript::RequestBannerBottom, AdPosition::bottom},
        {&AdsPluginScript::RequestBannerTopLeft, AdPosition::top_left},
        {&AdsPluginScript::RequestBannerTopRight, AdPosition::top_right},
        {&AdsPluginScript::RequestBannerBottomLeft, AdPosition::bottom_left},
        {&AdsPluginScript::RequestBannerBottomRight, AdPosition::bottom_right},
    };
    auto& ads = make_ad_manager();
    // One manager serves all six rows, so each row after the first also replaces the banner of the
    // row before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(ads_sdk::position_name(c.position));
        (ads.*c.request)();
        EXPECT_EQ(ads.bannerView->position(), c.position);
    }
}

// Consent false gives "npa" the value "1" and consent true gives "0". The same manager is used for
// both passes, so the value has to be read at each request, not once when the manager is made.
TEST_F(AdsPluginScriptTest, EveryRequestReappliesTheChildTagAndCarriesNpaFromConsent) {
    const std::vector<std::function<void(AdsPluginScript&)>> requests_of_each_slot = {
        [](AdsPluginScript& a) { a.RequestBannerTop(); },
        [](AdsPluginScript& a) { a.RequestRectangle(AdPosition::bottom_left); },
        [](AdsPluginScript& a) { a.RequestInterstitial(); },
        [](AdsPluginScript& a) { a.CreateAndLoadRewardedAd(); },
    };
    auto& ads = make_ad_manager();
    for (const bool consent : {false, true}) {
        AdsPluginScript::userConsent = consent;
        for (const auto& request : requests_of_each_slot) {
            // Something else may have changed the global configuration meanwhile.
            ads_sdk::MobileAds::set_request_configuration({});
            // After this reset, the child tag found below can only have been set by the request
            // call that follows.
            request(ads);
            const auto* last = network.last_request();
            ASSERT_NE(last, nullptr);
            SCOPED_TRACE(ads_sdk::kind_name(last->kind));
            EXPECT_EQ(last->configuration.tag_for_child_directed_treatment,
                      ads_sdk::TagForChildDirectedTreatment::yes);
            // Exactly one extra shows that requests start from a fresh set and do not pile up
            // entries from earlier ones.
            ASSERT_EQ(last->request.extras().size(), 1u);
            EXPECT_EQ(*last->request.extra("npa"), consent ? "0" : "1");
        }
    }
}

// Not ready covers two states: an empty slot and an ad still loading. Neither makes the show start
// a request, so the count is 0 at first and then stays at 1, the request made explicitly below.
TEST_F(AdsPluginScriptTest, ShowInterstitialWithNothingLoadedOnlyLogs) {
    auto& ads = make_ad_manager();
    ads.ShowInterstitial();
    EXPECT_THAT(log_lines(), ElementsAre("Interstitial is not ready yet"));
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(ads.interstitial, nullptr);

    ads.RequestInterstitial();  // loading, not loaded
    engine::log().clear_capture();
    ads.ShowInterstitial();
    EXPECT_THAT(log_lines(), ElementsAre("Interstitial is not ready yet"));
    EXPECT_EQ(requests(), 1u);
    EXPECT_FALSE(network.suspends_game());
}

TEST_F(AdsPluginScriptTest, AnInterstitialPutsBackTheTimeScaleItSawOpening) {
    // One row is one show. In the second row the scale is 0 at the call, but the caller sets 1
    // before the frame that delivers the opening event, so 1 is captured and 1 comes back after
    // closing. In the first row 0 is captured, 1 is set while the ad is up, and closing puts back
    // 0.
    struct Case {
        const char* what;
        double at_show;
        double before_opening;  // what a caller sets right after asking for the show
        double while_open;
        double restored;
    };
    const Case cases[] = {
        {"opened at 0, set to 1 while up", 0.0, 0.0, 1.0, 0.0},
        {"set to 1 before the opening event", 0.0, 1.0, 1.0, 1.0},
        {"opened at 0.5", 0.5, 0.5, 0.0, 0.5},
    };
    auto& ads = make_ad_manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the second row on, the previous close has already begun a load. Asking again and
        // stepping a frame leaves a loaded ad in either case, which the assertion below confirms.
        ads.RequestInterstitial();
        frames(1);
        ASSERT_TRUE(ads.IsinterstitailaAvailable());
        eng->time().time_scale = c.at_show;
        ads.ShowInterstitial();
        eng->time().time_scale = c.before_opening;
        // The opening event arrives in this frame, after both assignments above, so the captured
        // scale is before_opening and not at_show.
        frames(1);
        // The captured scale is compared as a float and the restored one as a double. 0, 0.5 and 1
        // are exact in both; a new row with a value such as 0.1 could differ after passing through
        // a float.
        EXPECT_FLOAT_EQ(ads.currentTimeScale, static_cast<float>(c.before_opening));
        eng->time().time_scale = c.while_open;
        const auto shown = ads.interstitial;
        raise(AdKind::interstitial, {ads_sdk::AdEventType::closed, {}, {}});
        frames(1);
        EXPECT_DOUBLE_EQ(eng->time().time_scale, c.restored);
        // Closing started the next load.
        EXPECT_NE(ads.interstitial, shown);
        // The matching serial ties the newest request to the ad now in the slot, so the
        // replacement was really requested and not just created.
        EXPECT_EQ(network.last_request()->ad_serial, ads.interstitial->serial());
    }
}

TEST_F(AdsPluginScriptTest, InterstitialHandlersLogAndTheCloseRequestsBeforeItsLine) {
    // The network closes the shown ad by itself, so no closed event has to be raised by hand.
    network.settings().auto_close = true;
    auto& ads = make_ad_manager();
    // Notes how many requests the network had seen when the close line was written.
    struct Probe {
        const ads_sdk::AdNetwork* network;
        std::size_t requests_at_close_line = 0;
    } probe{&network};
    // The lambda captures nothing; its state travels through the user pointer.
    const engine::Log::Listener listener = [](void* user, const engine::LogLine& line) {
        auto* p = static_cast<Probe*>(user);
        if (line.text == "HandleInterstitialClosed event received") {
            p->requests_at_close_line = p->network->requests().size();
        }
    };
    engine::log().add_listener(listener, &probe);
    ads.RequestInterstitial();
    frames(1);
    ads.ShowInterstitial();
    frames(2);
    // Removal takes the same function and pointer pair as adding. It has to happen before probe
    // leaves scope, or the log would keep a pointer to a dead object.
    engine::log().remove_listener(listener, &probe);
    EXPECT_THAT(log_lines(), ElementsAre("HandleInterstitialLoaded event received",
                                         "HandleInterstitialOpened event received",
                                         "HandleInterstitialClosed event received",
                                         "HandleInterstitialLoaded event received"));
    // Two requests are the one made by the test and the one made by the close handler. A count of
    // 1 would mean the line was written before the next load was requested.
    EXPECT_EQ(probe.requests_at_close_line, 2u);
}

TEST_F(AdsPluginScriptTest, ShowRewardedAdWithNothingLoadedToastsReplacesThenLogs) {
    // The toast travels through the bridge, so without one set up the spy below would hear
    // nothing.
    make_bridge();
    auto& ads = make_ad_manager();
    ads.CreateAndLoadRewardedAd();  // still loading
    const auto before = ads.rewardedAd;
    // Swap the utility class for one that notes the manager's state at the toast.
    std::vector<std::string> seen;
    // Only toastLong is defined on the spy, which is enough because no other bridge operation runs
    // after this point.
    android::JavaClassDef spy;
    spy.name = std::string(android::CallActivity::k_class_name);
    spy.methods["toastLong"] = [&](android::JavaInstance*,
                                   const std::vector<android::JavaValue>& a) {
        // Comparing the slot with the ad held before the show tells whether the toast came ahead
        // of the replacement.
        seen.push_back("toast \"" + a.at(0).as_string() + "\", ad " +
                       (ads.rewardedAd == before ? "not yet replaced" : "replaced"));
        return android::JavaValue();
    };
    runtime.define_class(spy);
    engine::log().clear_capture();
    ads.ShowRewardedAd();
    EXPECT_THAT(seen, ElementsAre("toast \"Sorry! no Video is available Right Now Try again "
                                  "Later\", ad not yet replaced"));
    EXPECT_NE(ads.rewardedAd, before);
    // No frame has run since the show, so the replacement was requested inside ShowRewardedAd and
    // is still loading.
    EXPECT_EQ(ads.rewardedAd->state(), AdState::loading);
    EXPECT_THAT(log_lines(), ElementsAre("Rewarded ad is not ready yet"));
}

TEST_F(AdsPluginScriptTest, TheToastGoesThroughTheBridgeToTheAndroidSide) {
    make_bridge();
    auto& ads = make_ad_manager();
    // Here the rewarded slot was never filled, while the test above has an ad still loading; both
    // lead to the same toast.
    ads.ShowRewardedAd();
    ASSERT_NE(activity.latest_toast(), nullptr);
    EXPECT_EQ(activity.latest_toast()->message,
              "Sorry! no Video is available Right Now Try again Later");
    EXPECT_TRUE(activity.latest_toast()->long_duration);
}

TEST_F(AdsPluginScriptTest, ARewardLogsItsShortestAmountThenRaisesTheEventOnce) {
    struct Case {
        double amount;
        const char* line;
    };
    const Case cases[] = {
        {10.0, "HandleRewardedAdRewarded event received for 10 coins"},
        {2.5, "HandleRewardedAdRewarded event received for 2.5 coins"},
        {0.1, "HandleRewardedAdRewarded event received for 0.1 coins"},
        // Plain digits at both ends of the range, never an exponent.
        {100000.0, "HandleRewardedAdRewarded event received for 100000 coins"},
        {0.0005, "HandleRewardedAdRewarded event received for 0.0005 coins"},
        {1e21, "HandleRewardedAdRewarded event received for 1000000000000000000000 coins"},
    };
    auto& ads = make_ad_manager();
    std::vector<std::string> order;
    // The listener records the newest log line at the moment the event fires. Finding the reward
    // line there proves it was written first, and a single entry in order proves the event fired
    // once.
    ads.onRewardedAdComplete.add_listener([&] {
        order.push_back(engine::log().captured().empty()
                            ? "event before any line"
                            : "event after " + engine::log().captured().back().text);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        order.clear();
        // Each row earns on a newly requested ad. The frame lets it load, and the capture is then
        // cleared so that its load line does not mix with the reward line.
        ads.CreateAndLoadRewardedAd();
        frames(1);
        engine::log().clear_capture();
        // The reward is raised directly, without showing the ad, so no opening or closing lines
        // appear in the log.
        raise(AdKind::rewarded, {ads_sdk::AdEventType::earned, {}, {c.amount, "coins"}});
        frames(1);
        EXPECT_THAT(log_lines(), ElementsAre(c.line));
        EXPECT_THAT(order, ElementsAre(std::string("event after ") + c.line));
    }
}

TEST_F(AdsPluginScriptTest, AWatchedRewardedAdRewardsOnceAndIsReplacedAfterItCloses) {
    network.settings().auto_close = true;
    auto& ads = make_ad_manager();
    int rewards = 0;
    ads.onRewardedAdComplete.add_listener([&rewards] { ++rewards; });
    ads.CreateAndLoadRewardedAd();
    frames(1);
    ASSERT_TRUE(ads.IsRewardedAwailable());
    const auto shown = ads.rewardedAd;
    ads.ShowRewardedAd();
    // These frames cover the whole chain: opening, reward, close, and the load of the replacement
    // that the close requested. Fewer could end before the last line is written.
    frames(3);
    EXPECT_EQ(rewards, 1);
    // The 10 coins come from the simulated network, as this test sets no amount.
    EXPECT_THAT(log_lines(), ElementsAre("HandleRewardedAdLoaded event received",
                                         "HandleRewardedAdOpening event received",
                                         "HandleRewardedAdRewarded event received for 10 coins",
                                         "HandleRewardedAdClosed event received",
                                         "HandleRewardedAdLoaded event received"));
    EXPECT_NE(ads.rewardedAd, shown);
    EXPECT_TRUE(ads.IsRewardedAwailable());
}

TEST_F(AdsPluginScriptTest, ARewardedAdThatFailsToShowIsReplacedAndLogged) {
    auto& ads = make_ad_manager();
    ads.CreateAndLoadRewardedAd();
    frames(1);
    const auto failing = ads.rewardedAd;
    // This applies to the next show, so it has to be set before ShowRewardedAd.
    network.set_next_rewarded_outcome(ads_sdk::RewardedOutcome::fail_show);
    engine::log().clear_capture();
    ads.ShowRewardedAd();
    frames(1);
    EXPECT_THAT(log_lines(),
                ElementsAre("HandleRewardedAdFailedToShow event received with message: The ad "
                            "could not be shown."));
    EXPECT_NE(ads.rewardedAd, failing);
    // The failure and the new request fall in the same frame, so the replacement has had no frame
    // of its own to finish loading.
    EXPECT_EQ(ads.rewardedAd->state(), AdState::loading);
}

TEST_F(AdsPluginScriptTest, LoadFailuresLogTheNetworksTextAndAreNotRetried) {
    // Without fill each load ends in a failure carrying the text "No fill.", which the handlers
    // are expected to pass on unchanged.
    network.settings().fill = false;
    auto& ads = make_ad_manager();
    ads.RequestBannerTop();
    ads.RequestRectangle(AdPosition::top);
    ads.RequestInterstitial();
    ads.CreateAndLoadRewardedAd();
    // Drops the line that RequestBannerTop writes at once, leaving only what the failures log.
    engine::log().clear_capture();
    frames(3);
    // No line for the rewarded ad: nothing listens to its load failure.
    EXPECT_THAT(
        log_lines(),
        ElementsAre("HandleFailedToReceiveAd event received with message: No fill.",
                    "HandleFailedToReceiveAd event received with message: No fill.",
                    "HandleInterstitialFailedToLoad event received with message: No fill."));
    // One request per slot makes four. A retry during the three frames would have raised the
    // count.
    EXPECT_EQ(requests(), 4u);
    EXPECT_FALSE(ads.IsinterstitailaAvailable());
    EXPECT_FALSE(ads.IsRewardedAwailable());
}

TEST_F(AdsPluginScriptTest, BannerAndRectangleHandlersWriteTheSameLines) {
    auto& ads = make_ad_manager();
    for (AdKind kind : {AdKind::banner, AdKind::rectangle}) {
        SCOPED_TRACE(ads_sdk::kind_name(kind));
        if (kind == AdKind::banner) {
            ads.RequestBannerBottom();
        } else {
            ads.RequestRectangle(AdPosition::bottom_left);
        }
        frames(1);
        // Clears what the request and the load wrote, so only lines from the raised events remain.
        engine::log().clear_capture();
        raise(kind, {ads_sdk::AdEventType::opened, {}, {}});
        raise(kind, {ads_sdk::AdEventType::closed, {}, {}});
        // The ad has already loaded, so the message can only come from the error passed in here,
        // not from a real load result.
        raise(kind, {ads_sdk::AdEventType::failed_to_load, {0, "Network error"}, {}});
        frames(1);
        EXPECT_THAT(
            log_lines(),
            ElementsAre("HandleAdOpened event received", "HandleAdClosed event received",
                        "HandleFailedToReceiveAd event received with message: Network error"));
    }
}

TEST_F(AdsPluginScriptTest, HidingARectangularadBeforeItsAdLoadedDestroysThePendingAd) {
    make_ad_manager();
    auto& holder = world().create("Panel");
    // Adding the component is enough to request the ad: the slot is filled before any frame runs.
    holder.add_component<game::Rectangularad>();
    auto* ads = AdsPluginScript::Instance();
    ASSERT_NE(ads->rectangleAdBannerView, nullptr);
    const auto pending = ads->rectangleAdBannerView;
    EXPECT_EQ(pending->position(), AdPosition::bottom_left);
    EXPECT_EQ(pending->size(), ads_sdk::AdSize::medium_rectangle());
    // Deactivating the holder empties the slot and destroys the ad at once, while its load is
    // still pending.
    holder.set_active(false);
    EXPECT_EQ(ads->rectangleAdBannerView, nullptr);
    EXPECT_EQ(pending->state(), AdState::destroyed);
    // A load still attached to the manager would be delivered in these frames and write its line.
    frames(2);
    EXPECT_FALSE(logged("HandleAdLoaded event received"));
    EXPECT_THAT(network.ads(AdKind::rectangle), IsEmpty());

    holder.set_active(true);
    // Reactivating requests a new ad; the destroyed one is not used again.
    ASSERT_NE(ads->rectangleAdBannerView, nullptr);
    EXPECT_NE(ads->rectangleAdBannerView, pending);
    frames(1);
    EXPECT_TRUE(ads->rectangleAdBannerView->on_screen());
}

TEST_F(AdsPluginScriptTest, OperationsOnEmptySlotsDoNothing) {
    // No slot has been filled, so each call meets a null ad. It must neither request one nor write
    // a line, and the frame below would bring out anything queued.
    auto& ads = make_ad_manager();
    ads.HideBanner();
    ads.ShowBanner();
    ads.ShowRectangleAd();
    ads.HideRectangleAd();
    ads.DestroyInterstitial();
    EXPECT_FALSE(ads.IsinterstitailaAvailable());
    EXPECT_FALSE(ads.IsRewardedAwailable());
    frames(1);
    EXPECT_EQ(requests(), 0u);
    EXPECT_THAT(log_lines(), IsEmpty());
    EXPECT_EQ(ads.bannerView, nullptr);
    EXPECT_EQ(ads.rectangleAdBannerView, nullptr);
    EXPECT_EQ(ads.interstitial, nullptr);
}

TEST_F(AdsPluginScriptTest, ShowAndHideActOnTheirSlotOnly) {
    auto& ads = make_ad_manager();
    ads.RequestBannerTopRight();
    ads.RequestRectangle(AdPosition::bottom_left);
    frames(1);
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerView->on_screen());
    EXPECT_TRUE(ads.rectangleAdBannerView->on_screen());
    ads.ShowBanner();
    EXPECT_TRUE(ads.bannerView->on_screen());
    ads.RequestInterstitial();
    frames(1);
    // DestroyInterstitial empties the slot, so the ad is held here to check that it was destroyed
    // and not merely dropped.
    const auto interstitial = ads.interstitial;
    ads.DestroyInterstitial();
    EXPECT_EQ(interstitial->state(), AdState::destroyed);
    EXPECT_EQ(ads.interstitial, nullptr);
}

TEST_F(AdsPluginScriptTest, InitialisingLogsEachAdapterAndLoadsARewardedAd) {
    auto& ads = make_ad_manager();
    ads.InitializeMobileAds();
    EXPECT_TRUE(network.ios_app_pause_on_background());
    EXPECT_EQ(ads.rewardedAd->state(), AdState::loading);
    // The rewarded ad is requested within the call, but the adapter lines wait for the
    // initialisation callback in the next frame, where they come before the load line.
    EXPECT_THAT(log_lines(), IsEmpty());
    frames(1);
    EXPECT_THAT(log_lines(),
                ElementsAre("Adapter: com.google.android.gms.ads.MobileAds is initialized.",
                            "Adapter: com.google.ads.mediation.sample.SampleAdapter not ready.",
                            "HandleRewardedAdLoaded event received"));
}

// make_ad_manager leaves runStartUpFlow off, so two frames pass without an initialise call or a
// request. Loading then depends on somebody calling the operations.
TEST_F(AdsPluginScriptTest, StartUpLoadsNothingUntilTheConsentFlowSaysSo) {
    make_ad_manager();
    frames(2);
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(network.initialize_calls(), 0);
}

}  // namespace
