#include "services/ads_sdk/interstitial_ad.h"

#include <utility>

namespace ads_sdk {

InterstitialAd::InterstitialAd(std::string ad_unit_id)
    : Ad(AdKind::interstitial, std::move(ad_unit_id)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string ad_unit_id) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(ad_unit_id)));
    attach(ad);
    return ad;
}

bool InterstitialAd::raises(AdEventType type) const {
    return type == AdEventType::loaded || type == AdEventType::failed_to_load ||
           type == AdEventType::opened || type == AdEventType::closed;
}

void InterstitialAd::dispatch(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::loaded:
            on_ad_loaded.invoke();
            break;
        case AdEventType::failed_to_load:
            on_ad_failed_to_load.invoke(event.error);
            break;
        case AdEventType::opened:
            on_ad_opening.invoke();
            break;
        case AdEventType::closed:
            on_ad_closed.invoke();
            break;
        case AdEventType::earned:
        case AdEventType::failed_to_show:
            break;
    }
}

}  // namespace ads_sdk
