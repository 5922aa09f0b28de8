/*
 * Builds interstitial ads, which raise and dispatch only the base class's common events.
 */
#include "services/ads_sdk/interstitial_ad.h"

#include <utility>

namespace ads_sdk {

InterstitialAd::InterstitialAd(std::string ad_unit_id)
    : Ad(AdKind::interstitial, std::move(ad_unit_id)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string ad_unit_id) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(ad_unit_id)));
    // Attaching needs the owning shared_ptr, which does not exist yet while the constructor runs.
    attach(ad);
    return ad;
}

bool InterstitialAd::raises(AdEventType type) const {
    return is_common(type);
}

void InterstitialAd::dispatch(const AdEvent& event) {
    dispatch_common(event);
}

}  // namespace ads_sdk
