#pragma once

#include <functional>

#include "services/ads_sdk/initialization_status.h"
#include "services/ads_sdk/request_configuration.h"

namespace ads_sdk {

// The SDK's global entry points, as the game calls them. Each forwards to
// the ad network of the running game; with none running, the call is logged
// as an error and does nothing (a configuration read gives the default).
class MobileAds {
  public:
    MobileAds() = delete;

    // Starts initialisation and returns at once; on_complete runs later, in
    // the frame's service-event phase, with the status of every adapter.
    static void initialize(std::function<void(const InitializationStatus&)> on_complete);
    static void set_ios_app_pause_on_background(bool pause);
    static void set_request_configuration(const RequestConfiguration& configuration);
    static RequestConfiguration request_configuration();
};

}  // namespace ads_sdk
