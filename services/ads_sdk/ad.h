#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/life_token.h"
#include "engine/event/event.h"
#include "services/ads_sdk/ad_error.h"
#include "services/ads_sdk/ad_event.h"
#include "services/ads_sdk/ad_kind.h"
#include "services/ads_sdk/ad_request.h"
#include "services/ads_sdk/ad_state.h"

namespace ads_sdk {

class AdNetwork;

// Base of the SDK's ad objects (banner views, interstitials, rewarded ads).
// Each is made by its class's create(), held by shared pointer, and joins
// the ad network that is running at that moment. The network keeps only a
// weak reference, so an ad the game drops simply disappears; while a
// full-screen ad is on screen the network holds it, as the phone's ad
// activity would. An ad made while no network runs never loads, and says
// so in the log.
//
// Every event reaches the game through the network's queue, in the frame's
// service-event phase, never inside the call that caused it. State changes
// that an event reports (loaded, failed, closed) happen when it is
// delivered, so what an ad says about itself always agrees with the events
// the game has seen.
class Ad : public std::enable_shared_from_this<Ad> {
  public:
    virtual ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    AdState state() const { return state_; }
    // Creation order within the network, from 1; 0 when no network ran.
    std::uint64_t serial() const { return serial_; }
    // Whether this kind of ad ever raises that event.
    virtual bool raises(AdEventType type) const = 0;

    // The events every kind of ad raises; full-screen kinds add their own.
    engine::Event<> on_ad_loaded;
    engine::Event<const AdError&> on_ad_failed_to_load;
    engine::Event<> on_ad_opening;
    engine::Event<> on_ad_closed;

  protected:
    Ad(AdKind kind, std::string ad_unit_id);
    // Joins the running network; each create() calls it once.
    static void attach(const std::shared_ptr<Ad>& ad);

    // Raises the matching common event; false for a kind-specific one.
    bool dispatch_common(const AdEvent& event);
    static bool is_common(AdEventType type) {
        return type == AdEventType::loaded || type == AdEventType::failed_to_load ||
               type == AdEventType::opened || type == AdEventType::closed;
    }

    void start_load(const AdRequest& request);
    void start_show();
    void mark_destroyed();
    // The network this ad joined, while it still runs.
    AdNetwork* network() const;

  private:
    friend class AdNetwork;
    // Raises the engine event that matches a delivered network event.
    virtual void dispatch(const AdEvent& event) = 0;

    AdKind kind_;
    std::string ad_unit_id_;
    AdState state_ = AdState::created;
    std::uint64_t serial_ = 0;
    AdNetwork* network_ = nullptr;
    engine::LifeTokenPtr network_alive_;
};

}  // namespace ads_sdk
