/*
 * Plays the ad network's part inside the game: it answers loads, keeps one full-screen ad at a
 * time on screen and draws the test ads. load() and initialize() put timed results in scheduled_,
 * while show(), raise() and close_full_screen() put events straight into queue_. deliver_events()
 * moves due results into the queue, swaps it out and hands each item to deliver(), which updates
 * the ad's state before the game's handlers run. presentation_ is the single full-screen slot that
 * showing, delivery, closing and drawing share. The ad list is weak; that slot holds its ad
 * strongly.
 */
#include "services/ads_sdk/ad_network.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "services/ads_sdk/ad_ids.h"
#include "services/ads_sdk/banner_view.h"

namespace ads_sdk {

namespace {

AdNetwork*& current_slot() {
    static AdNetwork* n = nullptr;
    return n;
}

// Events per frame are few; room is made once so a quiet frame, and the
// overlay pass, never allocate.
constexpr std::size_t k_queue_capacity = 32;

// Phones lay banners out in density-independent pixels; on the 1080-pixel
// reference canvas one of them spans about two canvas pixels.
constexpr float k_canvas_pixels_per_dp = 2.0f;
using engine::k_canvas_height;
using engine::k_canvas_width;

constexpr engine::Color k_banner_fill{0.95f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color k_banner_text{0.15f, 0.15f, 0.18f, 1.0f};
constexpr engine::Color k_backdrop{0.06f, 0.07f, 0.09f, 1.0f};
constexpr engine::Color k_ad_panel{0.92f, 0.93f, 0.95f, 1.0f};
constexpr engine::Color k_ad_text{0.10f, 0.11f, 0.14f, 1.0f};
constexpr engine::Color k_light_text{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Rect k_screen = engine::k_canvas_rect;
// The text rows below repeat the panel's left edge and width, so they have to move with it. The
// panel ends at x 1660, clear of the close button at 1700.
constexpr engine::Rect k_ad_panel_rect{260.0f, 140.0f, 1400.0f, 800.0f};
constexpr engine::Rect k_ad_title{260.0f, 300.0f, 1400.0f, 120.0f};
constexpr engine::Rect k_ad_subtitle{260.0f, 440.0f, 1400.0f, 80.0f};
constexpr engine::Rect k_ad_unit{260.0f, 540.0f, 1400.0f, 60.0f};
constexpr engine::Rect k_ad_status{260.0f, 700.0f, 1400.0f, 80.0f};
constexpr engine::Rect k_close_button{1700.0f, 40.0f, 180.0f, 100.0f};

// Seconds since the first call. A steady clock never steps back, so a change of the system time
// cannot upset due times or the countdown.
double steady_seconds() {
    using clock = std::chrono::steady_clock;
    static const clock::time_point origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

// Sizes arrive in density-independent pixels: a 320 x 50 banner becomes 640 x 100, and at the
// bottom of the 1080-high canvas its top edge is at 980.
engine::Rect banner_rect(const BannerView& view) {
    const float w = static_cast<float>(view.size().width) * k_canvas_pixels_per_dp;
    const float h = static_cast<float>(view.size().height) * k_canvas_pixels_per_dp;
    const float left = 0.0f;
    const float centre = (k_canvas_width - w) * 0.5f;
    const float right = k_canvas_width - w;
    const float top = 0.0f;
    const float middle = (k_canvas_height - h) * 0.5f;
    const float bottom = k_canvas_height - h;
    switch (view.position()) {
        case AdPosition::top:
            return {centre, top, w, h};
        case AdPosition::bottom:
            return {centre, bottom, w, h};
        case AdPosition::top_left:
            return {left, top, w, h};
        case AdPosition::top_right:
            return {right, top, w, h};
        case AdPosition::bottom_left:
            return {left, bottom, w, h};
        case AdPosition::bottom_right:
            return {right, bottom, w, h};
        case AdPosition::center:
            return {centre, middle, w, h};
    }
    return {centre, middle, w, h};
}

}  // namespace

AdNetwork::AdNetwork(AdNetworkSettings settings, Clock clock)
    : settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock(&steady_seconds)),
      alive_(std::make_shared<engine::LifeToken>()),
      previous_current_(current_slot()) {
    scheduled_.reserve(k_queue_capacity);
    // deliver_events() swaps this buffer with delivering_, so both need the room; otherwise the
    // smaller one would have to grow after a swap.
    queue_.reserve(k_queue_capacity);
    delivering_.reserve(k_queue_capacity);
    current_slot() = this;
}

void AdNetwork::set_clock(Clock clock) {
    Clock next = clock ? std::move(clock) : Clock(&steady_seconds);
    // The new clock carries on from the old one's reading, so the times of
    // what is scheduled and of the ad on screen keep their meaning.
    const double offset = clock_() - next();
    // If the old clock reads 100 and the new one 5, the offset is 95 and time goes on from 100.
    // The wrapper holds only the new clock, so repeated changes do not nest.
    clock_ = [next = std::move(next), offset] { return next() + offset; };
}

AdNetwork::~AdNetwork() {
    // Ads keep a plain pointer to the network; this shared token is how they can tell that the
    // pointer no longer leads anywhere.
    alive_->alive = false;
    if (current_slot() == this) {
        current_slot() = previous_current_;
    }
}

AdNetwork* AdNetwork::current() {
    return current_slot();
}

void AdNetwork::initialize(InitializationCallback on_complete) {
    ++initialize_calls_;
    Queued item;
    item.on_initialized = std::move(on_complete);
    // The callback waits for a deliver_events() call even when the latency is zero. An empty
    // callback leaves an item with neither callback nor ad, which deliver() drops.
    scheduled_.push_back(Scheduled{clock_() + settings_.initialization_latency, std::move(item)});
}

void AdNetwork::set_request_configuration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
    ++configuration_writes_;
}

std::vector<std::shared_ptr<Ad>> AdNetwork::ads(AdKind kind) const {
    std::vector<std::shared_ptr<Ad>> out;
    for (const auto& weak : ads_) {
        if (auto ad = weak.lock(); ad && ad->kind() == kind && ad->state() != AdState::destroyed) {
            out.push_back(std::move(ad));
        }
    }
    return out;
}

void AdNetwork::adopt(const std::shared_ptr<Ad>& ad) {
    // Dropped ads leave here rather than in the frame, where nothing allocates.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
    // Serials rise and ads are appended, so ads_ stays in creation order, which raise() relies on
    // to find the newest.
    ad->serial_ = next_serial_++;
    ad->network_ = this;
    ad->network_alive_ = alive_;
    ads_.push_back(ad);
}

void AdNetwork::load(Ad& ad, const AdRequest& request) {
    // Recorded before the id and fill checks, so refused requests appear in the history too; past
    // k_request_history the oldest entry goes.
    requests_.push_back(
        RequestRecord{ad.kind(), ad.serial(), ad.ad_unit_id(), request, configuration_});
    if (requests_.size() > k_request_history) {
        requests_.pop_front();
    }
    // A new load replaces one still under way.
    cancel_scheduled(ad.serial());
    ad.state_ = AdState::loading;

    Queued result;
    result.ad = ad.weak_from_this();
    result.ad_serial = ad.serial();
    // The outcome is settled now and only reported later, so changing fill in between has no
    // effect. A malformed id is reported as such even when fill is off.
    if (!is_ad_unit_id(ad.ad_unit_id())) {
        result.event.type = AdEventType::failed_to_load;
        result.event.error = {AdError::k_invalid_request, "Invalid ad unit id: " + ad.ad_unit_id()};
    } else if (!settings_.fill) {
        result.event.type = AdEventType::failed_to_load;
        result.event.error = {AdError::k_no_fill, settings_.no_fill_message};
    } else {
        result.event.type = AdEventType::loaded;
    }
    scheduled_.push_back(Scheduled{clock_() + settings_.load_latency, std::move(result)});
}

RewardedOutcome AdNetwork::take_outcome() {
    // A set next_outcome_ serves one ad, after which the settings apply again. show() takes it
    // only after its checks, so a refused show does not use it up.
    const RewardedOutcome o = next_outcome_.value_or(settings_.rewarded_outcome);
    next_outcome_.reset();
    return o;
}

void AdNetwork::show(Ad& ad) {
    if (ad.kind() == AdKind::rewarded) {
        if (ad.state() != AdState::loaded) {
            queue_failed_to_show(ad, "The ad is not ready to be shown.");
            return;
        }
        if (presentation_.ad) {
            queue_failed_to_show(ad, "Another full-screen ad is already showing.");
            return;
        }
        const RewardedOutcome outcome = take_outcome();
        if (outcome == RewardedOutcome::fail_show) {
            ad.state_ = AdState::failed;
            queue_failed_to_show(ad, settings_.show_failure_message);
            return;
        }
        // Set at once rather than on delivery, so a second show() before the opened event arrives
        // is refused by the state check.
        ad.state_ = AdState::showing;
        // This strong reference keeps the ad alive while it is on screen, even if the game lets go
        // of it.
        presentation_ = Presentation{ad.shared_from_this(), outcome};
        queue(ad, AdEvent{AdEventType::opened, {}, {}});
        return;
    }
    // An interstitial has no way to report a refused show; the SDK only logs.
    if (ad.state() != AdState::loaded) {
        engine::log_error(std::string("Ads SDK: the interstitial for ") + ad.ad_unit_id() + " is " +
                          state_name(ad.state()) + ", not loaded; show ignored");
        return;
    }
    if (presentation_.ad) {
        engine::log_error("Ads SDK: another full-screen ad is already showing; show ignored");
        return;
    }
    ad.state_ = AdState::showing;
    // The outcome is only a filler here: can_close(), the delivery and the drawing look at the
    // ad's kind before they look at it.
    presentation_ = Presentation{ad.shared_from_this(), RewardedOutcome::earn};
    queue(ad, AdEvent{AdEventType::opened, {}, {}});
}

void AdNetwork::forget(Ad& ad) {
    cancel_scheduled(ad.serial());
    if (presentation_.ad.get() == &ad) {
        presentation_ = Presentation{};
    }
}

void AdNetwork::cancel_scheduled(std::uint64_t ad_serial) {
    std::erase_if(scheduled_, [ad_serial](const Scheduled& s) {
        // Initialization shares this list, so items with a callback are spared. Events already in
        // queue_ or being delivered are beyond its reach.
        return s.item.ad_serial == ad_serial && !s.item.on_initialized;
    });
}

void AdNetwork::queue(const Ad& ad, AdEvent event) {
    Queued item;
    item.ad = std::const_pointer_cast<Ad>(ad.shared_from_this());
    item.ad_serial = ad.serial();
    item.event = std::move(event);
    queue_.push_back(std::move(item));
}

void AdNetwork::queue_failed_to_show(const Ad& ad, std::string message) {
    queue(
        ad,
        AdEvent{AdEventType::failed_to_show, {AdError::k_internal_error, std::move(message)}, {}});
}

bool AdNetwork::raise(AdKind kind, AdEvent event, std::string& error) {
    std::shared_ptr<Ad> target;
    for (const auto& weak : ads_) {
        if (auto ad = weak.lock(); ad && ad->kind() == kind && ad->state() != AdState::destroyed) {
            target = std::move(ad);  // the newest wins
        }
    }
    if (!target) {
        error = std::string("there is no ") + kind_name(kind) + " ad to raise '" +
                event_name(event.type) + "' on";
        return false;
    }
    if (!target->raises(event.type)) {
        error = std::string(kind_name(kind)) + " ads never raise '" + event_name(event.type) + "'";
        return false;
    }
    queue(*target, std::move(event));
    return true;
}

bool AdNetwork::can_close() const {
    // Until the opened event is delivered there is nothing to close, and once closing is set a
    // second press must not queue another closed event.
    if (!presentation_.ad || !presentation_.opened || presentation_.closing) {
        return false;
    }
    if (presentation_.ad->kind() != AdKind::rewarded) {
        return true;
    }
    // A rewarded ad that is due to pay out stays until the reward is granted; with another outcome
    // it can be closed at once.
    return presentation_.outcome != RewardedOutcome::earn || presentation_.rewarded;
}

bool AdNetwork::close_full_screen() {
    if (!can_close()) {
        return false;
    }
    presentation_.closing = true;
    queue(*presentation_.ad, AdEvent{AdEventType::closed, {}, {}});
    return true;
}

void AdNetwork::deliver_events() {
    const double now = clock_();

    // Results whose time has come join the queue in the order they were made.
    std::size_t kept = 0;
    // Closes the gaps in place. With items due, waiting, due, waiting, the second and fourth move
    // to slots 0 and 1 and kept ends at 2.
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        if (scheduled_[i].due <= now) {
            queue_.push_back(std::move(scheduled_[i].item));
        } else {
            if (kept != i) {
                scheduled_[kept] = std::move(scheduled_[i]);
            }
            ++kept;
        }
    }
    scheduled_.resize(kept);

    // The ad on screen moves on by itself: a rewarded ad the player watches
    // grants its reward once the countdown ends, and with auto_close every
    // full-screen ad (after any reward) closes in the delivery after it opened.
    if (presentation_.ad && presentation_.opened && !presentation_.closing) {
        const bool rewarded = presentation_.ad->kind() == AdKind::rewarded;
        if (rewarded && presentation_.outcome == RewardedOutcome::earn && !presentation_.rewarded &&
            (settings_.auto_close ||
             now - presentation_.opened_at >= settings_.rewarded_countdown)) {
            // Set before delivery so that the next pass does not queue a second reward. With a 5 s
            // countdown and an opening at 10, this happens in the first pass at 15 or later.
            presentation_.rewarded = true;
            queue(*presentation_.ad, AdEvent{AdEventType::earned, {}, settings_.reward});
        }
        // Comes after the reward so that earned is queued, and so handled, before closed.
        if (settings_.auto_close) {
            presentation_.closing = true;
            queue(*presentation_.ad, AdEvent{AdEventType::closed, {}, {}});
        }
    }

    // Swapped out first: whatever a handler raises waits for the next delivery.
    delivering_.swap(queue_);
    // Handlers add to queue_, so this list does not grow under the loop. A handler must not call
    // deliver_events() itself, since its swap would replace the list being walked.
    for (Queued& item : delivering_) {
        deliver(item);
    }
    delivering_.clear();
}

void AdNetwork::deliver(Queued& item) {
    if (item.on_initialized) {
        item.on_initialized(InitializationStatus(settings_.adapters));
        return;
    }
    // Held for the whole delivery: a handler may drop or replace the ad that
    // is raising the event.
    std::shared_ptr<Ad> ad = item.ad.lock();
    if (!ad || ad->state() == AdState::destroyed) {
        return;
    }
    // State first, so that a handler asking the ad for its state sees the event already applied.
    apply(*ad, ad, item.event);
    ad->dispatch(item.event);
}

void AdNetwork::apply(Ad& ad, const std::shared_ptr<Ad>& held, const AdEvent& event) {
    const bool full_screen = is_full_screen(ad.kind());
    switch (event.type) {
        case AdEventType::loaded:
            // An ad on screen stays showing if a loaded or failed_to_load event is raised on it by
            // hand.
            if (ad.state_ != AdState::showing) {
                ad.state_ = AdState::loaded;
            }
            break;
        case AdEventType::failed_to_load:
            if (ad.state_ != AdState::showing) {
                ad.state_ = AdState::failed;
            }
            break;
        case AdEventType::opened:
            if (!full_screen) {
                break;
            }
            ad.state_ = AdState::showing;
            if (presentation_.ad != held) {
                // Opened by hand, without a show.
                presentation_ = Presentation{
                    held, ad.kind() == AdKind::rewarded ? take_outcome() : RewardedOutcome::earn};
            }
            presentation_.opened = true;
            // The countdown starts when the opening is delivered, not when show() was called.
            presentation_.opened_at = clock_();
            break;
        case AdEventType::closed:
            if (full_screen) {
                ad.state_ = AdState::closed;
            }
            // Off the screen before the handlers run, so one may show the next ad.
            if (presentation_.ad == held) {
                presentation_ = Presentation{};
            }
            break;
        case AdEventType::earned:
            // Matters for a reward raised by hand: it ends the countdown and lets the ad be
            // closed.
            if (presentation_.ad == held) {
                presentation_.rewarded = true;
            }
            break;
        case AdEventType::failed_to_show:
            ad.state_ = AdState::failed;
            if (presentation_.ad == held) {
                presentation_ = Presentation{};
            }
            break;
    }
}

void AdNetwork::draw_views(engine::OverlayPainter& painter) {
    draw_banners(painter);
}

void AdNetwork::draw_overlay(engine::OverlayPainter& painter) {
    if (presentation_.ad) {
        draw_full_screen(painter);
    }
}

void AdNetwork::draw_banners(engine::OverlayPainter& painter) {
    for (const auto& weak : ads_) {
        const std::shared_ptr<Ad> ad = weak.lock();
        if (!ad || is_full_screen(ad->kind())) {
            continue;
        }
        // The cast holds because the kinds that are not full screen, banner and rectangle, are
        // both banner views; a new kind would have to keep to that.
        const auto& view = static_cast<const BannerView&>(*ad);
        if (!view.on_screen()) {
            continue;
        }
        const engine::Rect r = banner_rect(view);
        painter.fill(r, k_banner_fill);
        std::array<char, 64> label{};
        std::snprintf(label.data(), label.size(), "Test Ad  %d x %d", view.size().width,
                      view.size().height);
        painter.text(r, label.data(), ad->kind() == AdKind::rectangle ? 40.0f : 32.0f,
                     k_banner_text);
    }
}

void AdNetwork::draw_full_screen(engine::OverlayPainter& painter) {
    const Ad& ad = *presentation_.ad;
    const bool rewarded = ad.kind() == AdKind::rewarded;
    painter.fill(k_screen, k_backdrop);
    painter.fill(k_ad_panel_rect, k_ad_panel);
    painter.text(k_ad_title, "Test Ad", 96.0f, k_ad_text);
    painter.text(k_ad_subtitle, rewarded ? "Rewarded video" : "Interstitial", 48.0f, k_ad_text);
    painter.text(k_ad_unit, ad.ad_unit_id(), 28.0f, k_ad_text);

    // Zeroed, so an interstitial, which takes none of the branches below, draws no status line.
    std::array<char, 96> status{};
    if (rewarded && presentation_.outcome == RewardedOutcome::earn && !presentation_.rewarded) {
        const double elapsed = presentation_.opened ? clock_() - presentation_.opened_at : 0.0;
        const double left = std::max(0.0, settings_.rewarded_countdown - elapsed);
        // Rounded up, so 4.2 s left reads 5 and 0 shows only when the time is up. Until the
        // opening is delivered the full countdown stands.
        std::snprintf(status.data(), status.size(), "Reward in %d s",
                      static_cast<int>(std::ceil(left)));
    } else if (rewarded && presentation_.rewarded && !settings_.reward_caption.empty()) {
        std::snprintf(status.data(), status.size(), "%s", settings_.reward_caption.c_str());
    } else if (rewarded && presentation_.rewarded) {
        std::snprintf(status.data(), status.size(), "Reward granted: %g %s",
                      settings_.reward.amount, settings_.reward.type.c_str());
    } else if (rewarded) {
        std::snprintf(status.data(), status.size(), "Close now and the reward is lost");
    }
    if (status[0] != '\0') {
        painter.text(k_ad_status, status.data(), 44.0f, k_ad_text);
    }
    // The close button holds on to the window's top right corner, where a
    // player looks for it; in a 4:3 window it would otherwise float in the
    // band above the centred ad.
    painter.set_anchor(engine::UiAnchor::top_right());
    if (can_close()) {
        if (painter.button(k_close_button, "Close", engine::ButtonRole::back)) {
            // This only queues the closed event; presentation_ still holds the ad, so the
            // reference above stays valid to the end of the draw.
            close_full_screen();
        }
    } else {
        painter.text(k_close_button, presentation_.closing ? "" : "...", 40.0f, k_light_text);
    }
    // Back to the default, or whatever is painted next would also be tied to the corner.
    painter.set_anchor(engine::UiAnchor{});
}

}  // namespace ads_sdk
