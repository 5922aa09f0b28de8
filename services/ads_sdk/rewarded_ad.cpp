/*
 * Builds rewarded ads and routes their events, adding the reward and failed-to-show events to the
 * base class's common ones.
 */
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
    // Common events are finished here; of the rest, only the two types below reach a handler, and
    // others are dropped.
    if (dispatch_common(event)) {
        return;
    }
    if (event.type == AdEventType::earned) {
        on_user_earned_reward.invoke(event.reward);
    } else if (event.type == AdEventType::failed_to_show) {
        on_ad_failed_to_show.invoke(event.error);
    }
}

}  // namespace ads_sdk
