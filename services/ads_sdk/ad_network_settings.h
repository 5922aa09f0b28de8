#pragma once

#include <string>
#include <vector>

#include "services/ads_sdk/initialization_status.h"
#include "services/ads_sdk/reward.h"

namespace ads_sdk {

// What a shown rewarded ad does: the player watches it to the end and earns
// the reward, closes it early, or the network cannot present it.
enum class RewardedOutcome { earn, skip, fail_show };

// How the simulated network behaves. Plain data, read at each request or
// show, so changing a setting affects what happens from then on.
struct AdNetworkSettings {
    // Whether the network has ads to serve; without fill every load fails.
    bool fill = true;
    // Seconds (network clock) from a load request to its result, and from
    // initialise to its completion.
    double load_latency = 0.0;
    double initialization_latency = 0.0;
    std::string no_fill_message = "No fill.";
    std::string show_failure_message = "The ad could not be shown.";
    // Full-screen ads close by themselves one frame after they open (a
    // rewarded one first grants its reward when its outcome is earn). The
    // window leaves this off: the player presses close.
    bool auto_close = false;
    RewardedOutcome rewarded_outcome = RewardedOutcome::earn;
    Reward reward{10.0, "coins"};
    // What the test ad says once it has granted its reward. The network's
    // reward is what the ad unit reports, which a game is free to ignore
    // (this one pays a fixed sum), so the game tells the network its own
    // words; empty says the reward as reported.
    std::string reward_caption;
    // Seconds a rewarded ad plays before it grants the reward and may close.
    double rewarded_countdown = 5.0;
    // The status map initialisation reports, in this order.
    std::vector<InitializationStatus::Entry> adapters = {
        {"com.google.android.gms.ads.MobileAds", {AdapterState::ready, "Ready", 120}},
        {"com.google.ads.mediation.sample.SampleAdapter",
         {AdapterState::not_ready, "Timeout while initialising", 10000}},
    };
};

}  // namespace ads_sdk
