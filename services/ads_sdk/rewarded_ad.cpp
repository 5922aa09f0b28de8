#include "services/ads_sdk/rewarded_ad.h"

#include <utility>

namespace ads_sdk {

RewardedAd::RewardedAd(std::string ad_unit_id) : Ad(AdKind::rewarded, std::move(ad_unit_id)) {}

std::shared_ptr<RewardedAd> RewardedAd::create(std::string ad_unit_id) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(std::move(ad_unit_id)));
    attach(ad);
    return ad;
}

bool RewardedAd::raises(AdEventType) const {
    return true;
}

void RewardedAd::dispatch(const AdEvent& event) {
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
            on_user_earned_reward.invoke(event.reward);
            break;
        case AdEventType::failed_to_show:
            on_ad_failed_to_show.invoke(event.error);
            break;
    }
}

}  // namespace ads_sdk
