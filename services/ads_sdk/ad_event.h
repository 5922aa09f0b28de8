#pragma once

#include "services/ads_sdk/ad_error.h"
#include "services/ads_sdk/reward.h"

namespace ads_sdk {

// Everything an ad can report. Banner views and interstitials raise the
// first four; rewarded ads all six.
enum class AdEventType { loaded, failed_to_load, opened, closed, earned, failed_to_show };

struct AdEvent {
    AdEventType type = AdEventType::loaded;
    AdError error;  // failed_to_load, failed_to_show
    Reward reward;  // earned
};

// "loaded", "failed-to-load", "opened", "closed", "earned", "failed-to-show".
const char* event_name(AdEventType type);

}  // namespace ads_sdk
