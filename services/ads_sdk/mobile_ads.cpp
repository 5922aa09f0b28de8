/*
 * Forwards the SDK's global calls to whichever ad network is current at the moment of the call.
 * Each entry point looks the network up afresh through one helper, so nothing is cached between
 * calls and a call made with none running is not replayed later.
 */
#include "services/ads_sdk/mobile_ads.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "services/ads_sdk/ad_network.h"

namespace ads_sdk {

namespace {
// Logs and returns null when no network runs, so callers must test the result.
AdNetwork* network_for(const char* call) {
    AdNetwork* n = AdNetwork::current();
    if (!n) {
        engine::log_error(std::string("Ads SDK: ") + call + " with no ad network running");
    }
    return n;
}
}  // namespace

void MobileAds::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    if (AdNetwork* n = network_for("initialize")) {
        n->initialize(std::move(on_complete));
    }
}

void MobileAds::set_ios_app_pause_on_background(bool pause) {
    if (AdNetwork* n = network_for("set_ios_app_pause_on_background")) {
        n->set_ios_app_pause_on_background(pause);
    }
}

void MobileAds::set_request_configuration(const RequestConfiguration& configuration) {
    if (AdNetwork* n = network_for("set_request_configuration")) {
        n->set_request_configuration(configuration);
    }
}

// Returns a copy, so changing it has no effect until it is set again.
RequestConfiguration MobileAds::request_configuration() {
    if (AdNetwork* n = network_for("request_configuration")) {
        return n->request_configuration();
    }
    return {};
}

}  // namespace ads_sdk
