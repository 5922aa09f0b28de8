#include "services/ads_sdk/banner_view.h"

#include <utility>

namespace ads_sdk {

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
    return type == AdEventType::loaded || type == AdEventType::failed_to_load ||
           type == AdEventType::opened || type == AdEventType::closed;
}

void BannerView::dispatch(const AdEvent& event) {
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
