#pragma once

#include <memory>
#include <string>

#include "engine/event/event.h"
#include "services/ads_sdk/ad.h"
#include "services/ads_sdk/ad_error.h"

namespace ads_sdk {

// A full-screen ad shown at a break in the game. It can be shown once, after
// it loaded; while it is on screen the game is suspended behind it.
class InterstitialAd final : public Ad {
  public:
    static std::shared_ptr<InterstitialAd> create(std::string ad_unit_id);

    void load_ad(const AdRequest& request) { start_load(request); }
    bool is_loaded() const { return state() == AdState::loaded; }
    // Ignored (with a log line) unless the ad is loaded.
    void show() { start_show(); }
    void destroy() { mark_destroyed(); }

    bool raises(AdEventType type) const override;

  private:
    explicit InterstitialAd(std::string ad_unit_id);
    void dispatch(const AdEvent& event) override;
};

}  // namespace ads_sdk
