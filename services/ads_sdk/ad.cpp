/*
 * Ties an ad object to the network it joined: loads and shows are handed to the network, and
 * delivered events come back through dispatch_common(), which raises the matching engine event.
 * After attach() has joined the current network, calls go through network(), so an ad that
 * outlives its network does nothing harmful.
 */
#include "services/ads_sdk/ad.h"

#include <utility>

#include "engine/log/log.h"
#include "services/ads_sdk/ad_network.h"

namespace ads_sdk {

Ad::Ad(AdKind kind, std::string ad_unit_id) : kind_(kind), ad_unit_id_(std::move(ad_unit_id)) {}

Ad::~Ad() = default;

void Ad::attach(const std::shared_ptr<Ad>& ad) {
    if (AdNetwork* n = AdNetwork::current()) {
        n->adopt(ad);
    }
}

// The shared life token is tested before network_ is handed out, because the raw pointer stays set
// after the network ends.
AdNetwork* Ad::network() const {
    return network_alive_ && network_alive_->alive ? network_ : nullptr;
}

void Ad::start_load(const AdRequest& request) {
    if (state_ == AdState::destroyed) {
        engine::log_error(std::string("Ads SDK: load on a destroyed ") + kind_name(kind_) +
                          " is ignored");
        return;
    }
    AdNetwork* n = network();
    if (!n) {
        engine::log_error(std::string("Ads SDK: no ad network is running; the ") +
                          kind_name(kind_) + " for " + ad_unit_id_ + " cannot load");
        return;
    }
    n->load(*this, request);
}

void Ad::start_show() {
    if (AdNetwork* n = network()) {
        n->show(*this);
    }
}

void Ad::mark_destroyed() {
    if (state_ == AdState::destroyed) {
        return;
    }
    // Set before the network is told: a second call stops above, and events already queued for
    // this ad are dropped at delivery.
    state_ = AdState::destroyed;
    if (AdNetwork* n = network()) {
        n->forget(*this);
    }
}

bool Ad::dispatch_common(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::loaded:
            on_ad_loaded.invoke();
            return true;
        case AdEventType::failed_to_load:
            on_ad_failed_to_load.invoke(event.error);
            return true;
        case AdEventType::opened:
            on_ad_opening.invoke();
            return true;
        case AdEventType::closed:
            on_ad_closed.invoke();
            return true;
        case AdEventType::earned:
        case AdEventType::failed_to_show:
            return false;
    }
    return false;
}

}  // namespace ads_sdk
