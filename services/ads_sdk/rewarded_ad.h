#pragma once

#include <memory>
#include <string>

#include "engine/event/event.h"
#include "services/ads_sdk/ad.h"
#include "services/ads_sdk/ad_error.h"
#include "services/ads_sdk/reward.h"

namespace ads_sdk {

// A full-screen video that grants a reward once the player has watched it.
// Showing one that is not loaded, or one the network cannot present, raises
// failed-to-show instead of opening.
class RewardedAd final : public Ad {
  public:
    static std::shared_ptr<RewardedAd> create(std::string ad_unit_id);

    void load_ad(const AdRequest& request) { start_load(request); }
    bool is_loaded() const { return state() == AdState::loaded; }
    void show() { start_show(); }

    bool raises(AdEventType type) const override;

    engine::Event<const AdError&> on_ad_failed_to_show;
    engine::Event<const Reward&> on_user_earned_reward;

  private:
    explicit RewardedAd(std::string ad_unit_id);
    void dispatch(const AdEvent& event) override;
};

}  // namespace ads_sdk
