/*
 * Builds banner views, choosing their ad kind from their size, and leaves event handling to the
 * base class's common set.
 */
#include "services/ads_sdk/banner_view.h"

#include <utility>

namespace ads_sdk {

// Only exactly 300 x 250 counts as a rectangle; any other size, such as 320 x 50, is a banner.
BannerView::BannerView(std::string ad_unit_id, AdSize size, AdPosition position)
    : Ad(size == AdSize::medium_rectangle() ? AdKind::rectangle : AdKind::banner,
         std::move(ad_unit_id)),
      size_(size),
      position_(position) {}

std::shared_ptr<BannerView> BannerView::create(std::string ad_unit_id, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(ad_unit_id), size, position));
    attach(view);
    return view;
}

bool BannerView::raises(AdEventType type) const {
    return is_common(type);
}

void BannerView::dispatch(const AdEvent& event) {
    dispatch_common(event);
}

}  // namespace ads_sdk
