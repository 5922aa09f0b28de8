#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/frame/engine_system.h"
#include "engine/ui/overlay.h"
#include "services/ads_sdk/ad.h"
#include "services/ads_sdk/ad_event.h"
#include "services/ads_sdk/ad_kind.h"
#include "services/ads_sdk/ad_network_settings.h"
#include "services/ads_sdk/ad_request.h"
#include "services/ads_sdk/initialization_status.h"
#include "services/ads_sdk/request_configuration.h"

namespace ads_sdk {

// The simulated mobile ads network and SDK state of one running game: it
// answers loads after a latency with fill or a failure, presents full-screen
// ads, and keeps the global request configuration.
//
// Timing: every result and event is queued and delivered in deliver_events(),
// the frame's service-event phase, in the order raised; an event raised while
// delivering waits for the next delivery. A load with no latency therefore
// completes in the next frame; with auto_close a full-screen ad opens in the
// frame after its show and closes in the frame after that.
//
// While a full-screen ad is being shown (from show() until its close, or its
// failure to show, is delivered) suspends_game() is true, so the frame only
// delivers events and draws overlays.
//
// Drawing (the window only): banners at their positions, and a full-screen
// test ad with a close button; a rewarded ad counts down before it grants
// its reward and offers to close. Presses in the overlay only queue events.
//
// Main thread only. One network runs at a time; current() is the last made
// and not yet destroyed.
class AdNetwork final : public engine::EngineSystem, public engine::OverlayLayer {
  public:
    using Clock = std::function<double()>;  // seconds, never decreasing
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    // Above the game's UI, below dialogs and toasts.
    static constexpr int k_overlay_order = 100;
    // Requests kept for inspection; older ones are dropped.
    static constexpr std::size_t k_request_history = 64;

    // Without a clock the network uses the machine's steady clock.
    explicit AdNetwork(AdNetworkSettings settings = {}, Clock clock = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static AdNetwork* current();

    AdNetworkSettings& settings() { return settings_; }
    const AdNetworkSettings& settings() const { return settings_; }
    // The next rewarded ad that is shown does this, once; later ones follow
    // settings().rewarded_outcome again.
    void set_next_rewarded_outcome(RewardedOutcome outcome) { next_outcome_ = outcome; }

    // SDK-wide calls (MobileAds forwards to these).
    void initialize(InitializationCallback on_complete);
    int initialize_calls() const { return initialize_calls_; }
    void set_ios_app_pause_on_background(bool pause) { ios_pause_on_background_ = pause; }
    bool ios_app_pause_on_background() const { return ios_pause_on_background_; }
    void set_request_configuration(const RequestConfiguration& configuration);
    const RequestConfiguration& request_configuration() const { return configuration_; }
    int request_configuration_writes() const { return configuration_writes_; }
    // Settings a mediation adapter hands to its own network (the video-ad
    // network's "gdpr.consent"); nullopt until the adapter set it.
    void set_partner_setting(const std::string& key, bool value) { partner_settings_[key] = value; }
    std::optional<bool> partner_setting(const std::string& key) const {
        auto it = partner_settings_.find(key);
        return it == partner_settings_.end() ? std::nullopt : std::optional<bool>(it->second);
    }

    // One load as the network received it, with the global configuration in
    // force at that moment.
    struct RequestRecord {
        AdKind kind;
        std::uint64_t ad_serial;
        std::string ad_unit_id;
        AdRequest request;
        RequestConfiguration configuration;
    };
    // Oldest first, at most k_request_history.
    const std::deque<RequestRecord>& requests() const { return requests_; }
    const RequestRecord* last_request() const {
        return requests_.empty() ? nullptr : &requests_.back();
    }

    // Ads of a kind that still exist and are not destroyed, oldest first.
    std::vector<std::shared_ptr<Ad>> ads(AdKind kind) const;
    // The full-screen ad on screen, or null.
    const Ad* presenting() const { return presentation_.ad.get(); }
    // Whether the ad on screen has granted its reward (rewarded ads).
    bool reward_granted() const { return presentation_.rewarded; }

    // Raises an event by hand on the newest ad of a kind, as if the network
    // had; it is queued and delivered like any other. False, with the reason,
    // when there is no such ad or it never raises that event.
    bool raise(AdKind kind, AdEvent event, std::string& error);
    // The player presses close on the full-screen ad on screen. False when
    // none is open or (a rewarded ad still counting down) it cannot close yet.
    bool close_full_screen();

    // engine::EngineSystem
    void deliver_events() override;
    bool suspends_game() const override { return presentation_.ad != nullptr; }
    // engine::OverlayLayer
    // Banners and the rectangle are views in the game's screen, under its
    // full-screen dialogs; a full-screen ad is above everything but dialogs.
    void draw_views(engine::OverlayPainter& painter) override;
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

  private:
    friend class Ad;

    struct Queued {
        std::weak_ptr<Ad> ad;  // empty for an initialisation completion
        std::uint64_t ad_serial = 0;
        AdEvent event;
        InitializationCallback on_initialized;
    };
    struct Scheduled {
        double due = 0.0;
        Queued item;
    };
    struct Presentation {
        std::shared_ptr<Ad> ad;  // held: the ad stays on screen even if the game drops it
        RewardedOutcome outcome = RewardedOutcome::earn;
        bool opened = false;     // the opening event was delivered
        double opened_at = 0.0;  // network clock
        bool rewarded = false;   // the reward was granted (queued)
        bool closing = false;    // a close is queued
    };

    void adopt(const std::shared_ptr<Ad>& ad);
    void load(Ad& ad, const AdRequest& request);
    void show(Ad& ad);
    void forget(Ad& ad);

    void queue(const Ad& ad, AdEvent event);
    void queue_failed_to_show(const Ad& ad, std::string message);
    void deliver(Queued& item);
    void apply(Ad& ad, const std::shared_ptr<Ad>& held, const AdEvent& event);
    void cancel_scheduled(std::uint64_t ad_serial);
    RewardedOutcome take_outcome();
    bool can_close() const;
    void draw_banners(engine::OverlayPainter& painter);
    void draw_full_screen(engine::OverlayPainter& painter);

    AdNetworkSettings settings_;
    Clock clock_;
    engine::LifeTokenPtr alive_;
    std::optional<RewardedOutcome> next_outcome_;
    int initialize_calls_ = 0;
    bool ios_pause_on_background_ = false;
    RequestConfiguration configuration_;
    int configuration_writes_ = 0;
    std::map<std::string, bool> partner_settings_;
    std::deque<RequestRecord> requests_;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::uint64_t next_serial_ = 1;
    std::vector<Scheduled> scheduled_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    Presentation presentation_;
    AdNetwork* previous_current_ = nullptr;
};

}  // namespace ads_sdk
