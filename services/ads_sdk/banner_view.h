#pragma once

#include <memory>
#include <string>

#include "engine/event/event.h"
#include "services/ads_sdk/ad.h"
#include "services/ads_sdk/ad_error.h"
#include "services/ads_sdk/ad_position.h"
#include "services/ads_sdk/ad_size.h"

namespace ads_sdk {

// A banner view: a strip (or, at medium-rectangle size, a box) at a fixed
// screen position. Once loaded the SDK puts it on screen by itself unless
// it was hidden; show() and hide() switch that, destroy() removes it for
// good. "opening" and "closed" are the player visiting the ad's landing page
// and coming back.
class BannerView final : public Ad {
  public:
    static std::shared_ptr<BannerView> create(std::string ad_unit_id, AdSize size,
                                              AdPosition position);

    void load_ad(const AdRequest& request) { start_load(request); }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    void destroy() { mark_destroyed(); }

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_; }
    // Loaded, not hidden and not destroyed: what the player sees.
    bool on_screen() const { return visible_ && state() == AdState::loaded; }

    bool raises(AdEventType type) const override;

  private:
    BannerView(std::string ad_unit_id, AdSize size, AdPosition position);
    void dispatch(const AdEvent& event) override;

    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
};

}  // namespace ads_sdk
