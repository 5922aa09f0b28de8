// Ads soak: many simulated ad cycles through the ad manager with random
// fill, latency, failures and event orders -- the reward before or after
// the close, a close without a reward, a failure to show, a second show
// while one is up, the time scale changed while an ad is up. After every
// cycle:
// - the cash credited equals 100 per earned-reward event delivered;
// - after an interstitial closes, the time scale is the one it opened on;
// - no more ads exist than the manager's slots and the one on screen;
// and at the end no ad is left once the manager is gone (LSan checks the
// memory behind them).
//
//   gm_ads_soak [--cycles N] [--seed S]
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/log/log.h"
#include "game/ads/ads_plugin_script.h"
#include "services/ads_sdk/ad_network.h"
#include "support/engine_fixture.h"

namespace {

int g_cycles = 300;
unsigned g_seed = 1;

using ads_sdk::AdEvent;
using ads_sdk::AdEventType;
using ads_sdk::AdKind;
using ads_sdk::RewardedOutcome;

class AdsSoak : public test::EngineFixture {
  protected:
    AdsSoak() : network(ads_sdk::AdNetworkSettings{}, [this] { return now; }) {
        network_attached = eng->add_system(&network);
        game::AdsPluginScript::SetInstance(nullptr);
        engine::log().set_stderr_enabled(false);
        network.settings().rewarded_countdown = 0.1;
    }
    ~AdsSoak() override {
        world().destroy_all();
        network_attached.reset();
        engine::log().set_stderr_enabled(true);
    }

    void frame() {
        now += 1.0 / 60.0;
        frames(1);
    }

    // Witnesses on every ad the manager makes: they count what the network
    // delivers, independently of the manager's own handlers.
    void watch_new_ads(game::AdsPluginScript& ads) {
        if (ads.rewardedAd && ads.rewardedAd.get() != watched_rewarded_) {
            watched_rewarded_ = ads.rewardedAd.get();
            ads.rewardedAd->on_user_earned_reward.add_listener(
                [this](const ads_sdk::Reward&) { ++earned_events; });
        }
        if (ads.interstitial && ads.interstitial.get() != watched_interstitial_) {
            watched_interstitial_ = ads.interstitial.get();
            ads.interstitial->on_ad_opening.add_listener(
                [this] { opened_scale = eng->time().time_scale; });
            ads.interstitial->on_ad_closed.add_listener([this] {
                ++interstitial_closes;
                if (eng->time().time_scale != opened_scale) {
                    ++scale_mismatches;
                }
            });
        }
    }

    void run_until_quiet(game::AdsPluginScript& ads, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            frame();
            watch_new_ads(ads);
            if (network.presenting() == nullptr && i > 2) {
                return;
            }
        }
    }

    double now = 0.0;
    ads_sdk::AdNetwork network;
    engine::Attachment network_attached;
    int earned_events = 0;
    int interstitial_closes = 0;
    int scale_mismatches = 0;
    double opened_scale = 1.0;

  private:
    const void* watched_rewarded_ = nullptr;
    const void* watched_interstitial_ = nullptr;
};

TEST_F(AdsSoak, RewardOncePerEarnedEventTimeScaleRestoredNoAdLeft) {
    std::mt19937 rng(g_seed);
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const double scales[] = {1.0, 0.5, 2.0, 0.0, 1.5};
    const double latencies[] = {0.0, 0.05, 0.3};

    game::AdsPluginScript* manager = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        manager = &world().create("AdsManager").add_component<game::AdsPluginScript>();
        manager->runStartUpFlow = false;
    }
    game::AdsPluginScript& ads = *manager;
    int credited = 0;  // what a garage listening to the manager would pay
    ads.onRewardedAdComplete.add_listener([&] { credited += 100; });
    frames(1);

    int shown = 0;
    int second_shows = 0;
    int by_hand = 0;
    int stuck = 0;
    std::size_t most_ads = 0;
    for (int cycle = 0; cycle < g_cycles; ++cycle) {
        ads_sdk::AdNetworkSettings& s = network.settings();
        s.fill = chance(0.8);
        s.load_latency = latencies[pick(3)];
        s.auto_close = chance(0.5);
        s.rewarded_outcome = static_cast<RewardedOutcome>(pick(3));
        eng->time().time_scale = scales[pick(5)];

        const bool rewarded = chance(0.5);
        if (rewarded) {
            ads.CreateAndLoadRewardedAd();
        } else {
            ads.RequestInterstitial();
        }
        watch_new_ads(ads);
        for (int i = 0; i < 40; ++i) {
            frame();
            watch_new_ads(ads);
        }
        if (chance(0.9)) {
            ++shown;
            rewarded ? ads.ShowRewardedAd() : ads.ShowInterstitial();
            watch_new_ads(ads);
            frame();
            if (chance(0.2)) {
                ++second_shows;  // pressed again while the first is up
                rewarded ? ads.ShowRewardedAd() : ads.ShowInterstitial();
                watch_new_ads(ads);
            }
            if (chance(0.3)) {
                eng->time().time_scale = scales[pick(5)];  // a caller changes it while up
            }
            if (!s.auto_close && network.presenting() != nullptr) {
                std::string error;
                const AdKind kind = rewarded ? AdKind::rewarded : AdKind::interstitial;
                switch (pick(4)) {
                    case 0:  // watched to the end and closed by the player
                        now += 0.2;
                        frame();
                        network.close_full_screen();
                        break;
                    case 1:  // the reward reported after the close
                        ++by_hand;
                        network.raise(kind, AdEvent{AdEventType::closed, {}, {}}, error);
                        if (rewarded) {
                            network.raise(kind, AdEvent{AdEventType::earned, {}, {10.0, "coins"}},
                                          error);
                        }
                        break;
                    case 2:  // the reward, then the close
                        ++by_hand;
                        if (rewarded) {
                            network.raise(kind, AdEvent{AdEventType::earned, {}, {10.0, "coins"}},
                                          error);
                        }
                        network.raise(kind, AdEvent{AdEventType::closed, {}, {}}, error);
                        break;
                    default:  // closed early, no reward
                        ++by_hand;
                        network.raise(kind, AdEvent{AdEventType::closed, {}, {}}, error);
                        break;
                }
            }
        }
        for (int i = 0; i < 5; ++i) {
            frame();
            watch_new_ads(ads);
        }
        if (network.presenting() != nullptr) {
            // Events raised by hand go to the newest ad of their kind, which
            // after a second show is not always the one on screen: the
            // player then presses close, as they would.
            now += 0.2;
            frame();
            network.close_full_screen();
        }
        run_until_quiet(ads, 400);
        if (network.presenting() != nullptr) {
            ++stuck;
            now += 1.0;
            network.close_full_screen();
            run_until_quiet(ads, 400);
        }
        std::size_t live = 0;
        for (const AdKind k :
             {AdKind::banner, AdKind::rectangle, AdKind::interstitial, AdKind::rewarded}) {
            live += network.ads(k).size();
        }
        most_ads = std::max(most_ads, live);
        ASSERT_EQ(credited, 100 * earned_events) << "cycle " << cycle;
        ASSERT_EQ(scale_mismatches, 0) << "cycle " << cycle;
        // The manager's interstitial and rewarded slots, nothing more.
        ASSERT_LE(live, 2u) << "cycle " << cycle;
    }
    world().destroy_all();
    frames(1);
    std::size_t left = 0;
    for (const AdKind k :
         {AdKind::banner, AdKind::rectangle, AdKind::interstitial, AdKind::rewarded}) {
        left += network.ads(k).size();
    }
    std::printf(
        "ads soak: %d cycles, %d shows (%d second shows while up, %d event orders by hand), %d "
        "earned events, %d credited, %d interstitial closes, %d time-scale mismatches, at most "
        "%zu live ads, %zu left after the manager went, %d stuck on screen, seed %u\n",
        g_cycles, shown, second_shows, by_hand, earned_events, credited / 100, interstitial_closes,
        scale_mismatches, most_ads, left, stuck, g_seed);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(stuck, 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    g_seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--cycles") {
            g_cycles = std::atoi(argv[i + 1]);
        } else if (a == "--seed") {
            g_seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    return RUN_ALL_TESTS();
}
