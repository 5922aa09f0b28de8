/*
 * Runs the game's ads through four slots: a banner, a rectangle, an interstitial and a rewarded
 * ad. Requesting an ad replaces what its slot held, binds this object's handlers and starts a load
 * with the request built by CreateAdRequest(). The show methods act only on what a slot already
 * holds, so a request has to come first. Interstitial and rewarded ads are requested again once
 * they close, while banner and rectangle events are only logged. Other code learns of an earned
 * reward through onRewardedAdComplete, and describe() publishes the fields and operations by name.
 */
#include "game/ads/ads_plugin_script.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/ads/medaition_setting.h"
#include "game/core/static_instance.h"
#include "services/ads_sdk/ad_size.h"
#include "services/ads_sdk/mobile_ads.h"
#include "services/ads_sdk/request_configuration.h"

namespace game {

namespace {

constexpr std::string_view k_no_video_toast =
    "Sorry! no Video is available Right Now Try again Later";

// A reward amount in its shortest decimal form, always in plain digits: 10
// as "10", 2.5 as "2.5", 100000 as "100000", 0.0005 as "0.0005" (never
// "1e+05"). Fixed notation of the largest double needs 309 digits.
std::string shortest(double amount) {
    // Room for the smallest values too: 5e-324 in fixed notation takes 326 characters, more than
    // the largest double does.
    std::array<char, 400> buf{};
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double. It adds no terminating zero, so the string is built from the range up to `end`.
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), amount, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buf.data(), end) : std::string("0");
}

}  // namespace

void AdsPluginScript::awake() {
    // A later scene that brings its own ad manager keeps the first, with its slots.
    keep_first_instance(instance, *this);
}

void AdsPluginScript::start() {
    // The flag and the method differ only in the case of their first letter. The flag is read here
    // once, so setting it after start() has run does not begin the flow from here.
    if (runStartUpFlow) {
        RunStartUpFlow();
    }
}

void AdsPluginScript::on_destroy() {
    release_instance(instance, *this);
}

void AdsPluginScript::InitializeMobileAds() {
    ads_sdk::MobileAds::set_ios_app_pause_on_background(true);
    // The callback captures nothing, so it does not depend on this object still being there when
    // the SDK reports. It only logs the adapters; no ad request waits for it.
    ads_sdk::MobileAds::initialize([](const ads_sdk::InitializationStatus& status) {
        for (const auto& [name, adapter] : status.adapter_status_map()) {
            switch (adapter.state) {
                case ads_sdk::AdapterState::not_ready:
                    engine::log_info("Adapter: " + name + " not ready.");
                    break;
                case ads_sdk::AdapterState::ready:
                    engine::log_info("Adapter: " + name + " is initialized.");
                    break;
            }
        }
    });
    // Requested ahead of time, so that a later ShowRewardedAd() can find an ad already loaded.
    // This runs as soon as initialize() returns, not from its callback.
    CreateAndLoadRewardedAd();
}

// Shared by the four kinds of ad, so a change here reaches every load this class starts.
ads_sdk::AdRequest AdsPluginScript::CreateAdRequest() {
    // The child-directed tag is set on MobileAds as a whole, not on the request, and is set again
    // before each request is handed out.
    ads_sdk::RequestConfiguration configuration;
    configuration.tag_for_child_directed_treatment = ads_sdk::TagForChildDirectedTreatment::yes;
    ads_sdk::MobileAds::set_request_configuration(configuration);
    ads_sdk::AdRequest request;
    // "npa" asks for non-personalised ads, hence the inversion: userConsent true sends "0", false
    // sends "1". Consent is read when the request is built, so a change affects later loads and
    // not an ad already requested.
    request.add_extra("npa", userConsent ? "0" : "1");
    return request;
}

// Banners

void AdsPluginScript::RequestBannerAt(ads_sdk::AdPosition position) {
    // The slot holds one banner, so the old view is destroyed before the pointer to it is
    // overwritten. Moving a banner from top to bottom therefore means a new view and a new load.
    if (bannerView) {
        bannerView->destroy();
    }
    bannerView = ads_sdk::BannerView::create(MedaitionSetting::admobBannerAdId,
                                             ads_sdk::AdSize::banner(), position);
    // The handlers are bound before load_ad() so that no event of this load can come before its
    // listener.
    bannerView->on_ad_loaded.add_listener(this, &AdsPluginScript::HandleAdLoaded);
    bannerView->on_ad_failed_to_load.add_listener(this, &AdsPluginScript::HandleAdFailedToLoad);
    bannerView->on_ad_opening.add_listener(this, &AdsPluginScript::HandleAdOpened);
    bannerView->on_ad_closed.add_listener(this, &AdsPluginScript::HandleAdClosed);
    // Written when the load starts, not when it completes.
    engine::log_info("**************Baner Loaded*************");
    bannerView->load_ad(CreateAdRequest());
}

// This and the five methods after it fix the position, so describe() can register them as
// operations without an argument to parse.
void AdsPluginScript::RequestBannerTop() {
    RequestBannerAt(ads_sdk::AdPosition::top);
}
void AdsPluginScript::RequestBannerBottom() {
    RequestBannerAt(ads_sdk::AdPosition::bottom);
}
void AdsPluginScript::RequestBannerTopLeft() {
    RequestBannerAt(ads_sdk::AdPosition::top_left);
}
void AdsPluginScript::RequestBannerTopRight() {
    RequestBannerAt(ads_sdk::AdPosition::top_right);
}
void AdsPluginScript::RequestBannerBottomLeft() {
    RequestBannerAt(ads_sdk::AdPosition::bottom_left);
}
void AdsPluginScript::RequestBannerBottomRight() {
    RequestBannerAt(ads_sdk::AdPosition::bottom_right);
}

// Does nothing until a banner has been requested; it never requests one itself.
void AdsPluginScript::ShowBanner() {
    if (bannerView) {
        bannerView->show();
    }
}

// The view stays in its slot, so ShowBanner() can bring the same banner back without a new load.
// HideRectangleAd() works differently and empties its slot.
void AdsPluginScript::HideBanner() {
    if (bannerView) {
        bannerView->hide();
    }
}

// Rectangle

void AdsPluginScript::RequestRectangle(ads_sdk::AdPosition pos) {
    // Still set when a rectangle is requested twice with no HideRectangleAd() between; the earlier
    // view is then destroyed first.
    if (rectangleAdBannerView) {
        rectangleAdBannerView->destroy();
    }
    rectangleAdBannerView = ads_sdk::BannerView::create(MedaitionSetting::admobRectangleAdId,
                                                        ads_sdk::AdSize::medium_rectangle(), pos);
    auto& view = *rectangleAdBannerView;
    view.on_ad_loaded.add_listener(this, &AdsPluginScript::HandleRectangleAdLoaded);
    view.on_ad_failed_to_load.add_listener(this, &AdsPluginScript::HandleRectangleAdFailedToLoad);
    view.on_ad_opening.add_listener(this, &AdsPluginScript::HandleRectangleAdOpened);
    view.on_ad_closed.add_listener(this, &AdsPluginScript::HandleRectangleAdClosed);
    view.load_ad(CreateAdRequest());
}

// After HideRectangleAd() the slot is empty and this does nothing until RequestRectangle() has run
// again.
void AdsPluginScript::ShowRectangleAd() {
    if (rectangleAdBannerView) {
        rectangleAdBannerView->show();
    }
}

void AdsPluginScript::HideRectangleAd() {
    // Destroyed, not merely hidden: the next showing requests a fresh one.
    if (rectangleAdBannerView) {
        rectangleAdBannerView->destroy();
        // Emptying the slot keeps ShowRectangleAd() and the next RequestRectangle() from calling
        // into a destroyed view.
        rectangleAdBannerView.reset();
    }
}

// Interstitial

void AdsPluginScript::RequestInterstitial() {
    // An interstitial that has loaded but was never shown is given up here as well, so calling
    // this while IsinterstitailaAvailable() is true starts the wait over.
    if (interstitial) {
        interstitial->destroy();
    }
    interstitial = ads_sdk::InterstitialAd::create(MedaitionSetting::admobIntertetitalAdId);
    interstitial->on_ad_loaded.add_listener(this, &AdsPluginScript::HandleInterstitialLoaded);
    interstitial->on_ad_failed_to_load.add_listener(
        this, &AdsPluginScript::HandleInterstitialFailedToLoad);
    interstitial->on_ad_opening.add_listener(this, &AdsPluginScript::HandleInterstitialOpened);
    interstitial->on_ad_closed.add_listener(this, &AdsPluginScript::HandleInterstitialClosed);
    interstitial->load_ad(CreateAdRequest());
}

// False both when no interstitial was requested and while one is still loading, so the answer
// alone does not tell a caller whether to request one.
bool AdsPluginScript::IsinterstitailaAvailable() {
    return interstitial && interstitial->is_loaded();
}

void AdsPluginScript::ShowInterstitial() {
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
        return;
    }
    // Unlike ShowRewardedAd(), this path starts no new load and tells the player nothing; the
    // caller has to use RequestInterstitial().
    engine::log_info("Interstitial is not ready yet");
}

void AdsPluginScript::DestroyInterstitial() {
    if (interstitial) {
        interstitial->destroy();
        // With the slot empty, IsinterstitailaAvailable() returns false and ShowInterstitial()
        // only logs until the next request.
        interstitial.reset();
    }
}

// Rewarded

void AdsPluginScript::CreateAndLoadRewardedAd() {
    // The previous ad is dropped whether it had loaded or not.
    rewardedAd = ads_sdk::RewardedAd::create(MedaitionSetting::admobRewardedAdId);
    auto& ad = *rewardedAd;
    ad.on_ad_loaded.add_listener(this, &AdsPluginScript::HandleRewardedAdLoaded);
    ad.on_ad_opening.add_listener(this, &AdsPluginScript::HandleRewardedAdOpening);
    ad.on_ad_failed_to_show.add_listener(this, &AdsPluginScript::HandleRewardedAdFailedToShow);
    ad.on_user_earned_reward.add_listener(this, &AdsPluginScript::HandleUserEarnedReward);
    ad.on_ad_closed.add_listener(this, &AdsPluginScript::HandleRewardedAdClosed);
    // If this load brings no ad, the next ShowRewardedAd() finds nothing loaded and requests
    // again.
    ad.load_ad(CreateAdRequest());
}

bool AdsPluginScript::IsRewardedAwailable() {
    return rewardedAd && rewardedAd->is_loaded();
}

// Either shows the loaded ad or tells the player there is none and starts a new load. The new ad
// is not shown by itself when it arrives, since HandleRewardedAdLoaded() only logs; the player has
// to ask again.
void AdsPluginScript::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->is_loaded()) {
        rewardedAd->show();
        return;
    }
    if (AndroidDialogAndToastBinding* bridge = AndroidDialogAndToastBinding::instance) {
        bridge->toastLong(std::string(k_no_video_toast));
    } else {
        // Without the bridge only the toast is lost: the error is logged and the new request below
        // still goes out.
        engine::log_error("AdsPluginScript: no AndroidDialogAndToastBinding to show the toast");
    }
    CreateAndLoadRewardedAd();
    engine::log_info("Rewarded ad is not ready yet");
}

// Banner events

void AdsPluginScript::HandleAdLoaded() {
    engine::log_info("HandleAdLoaded event received");
}

void AdsPluginScript::HandleAdFailedToLoad(const ads_sdk::AdError& error) {
    // The logged name is HandleFailedToReceiveAd, not this method's, so search the log for that
    // text. The rectangle's handler writes the same line.
    engine::log_info("HandleFailedToReceiveAd event received with message: " + error.text());
}

void AdsPluginScript::HandleAdOpened() {
    engine::log_info("HandleAdOpened event received");
}

void AdsPluginScript::HandleAdClosed() {
    engine::log_info("HandleAdClosed event received");
}

// Rectangle events: the same texts as the banner's.

void AdsPluginScript::HandleRectangleAdLoaded() {
    engine::log_info("HandleAdLoaded event received");
}

void AdsPluginScript::HandleRectangleAdFailedToLoad(const ads_sdk::AdError& error) {
    engine::log_info("HandleFailedToReceiveAd event received with message: " + error.text());
}

void AdsPluginScript::HandleRectangleAdOpened() {
    engine::log_info("HandleAdOpened event received");
}

void AdsPluginScript::HandleRectangleAdClosed() {
    engine::log_info("HandleAdClosed event received");
}

// Interstitial events

void AdsPluginScript::HandleInterstitialLoaded() {
    engine::log_info("HandleInterstitialLoaded event received");
}

void AdsPluginScript::HandleInterstitialFailedToLoad(const ads_sdk::AdError& error) {
    // Nothing is requested again from here; the slot keeps the ad that did not load until
    // RequestInterstitial() replaces it.
    engine::log_info("HandleInterstitialFailedToLoad event received with message: " + error.text());
}

void AdsPluginScript::HandleInterstitialOpened() {
    engine::log_info("HandleInterstitialOpened event received");
    // Kept for HandleInterstitialClosed() to put back. An ad opened over a paused game at scale 0
    // returns to 0, and one opened at 1 returns to 1.
    currentTimeScale = static_cast<float>(engine::time().time_scale);
}

void AdsPluginScript::HandleInterstitialClosed() {
    // The value seen when the ad opened, whatever callers set while it was up.
    engine::time().time_scale = currentTimeScale;
    // Loads the next interstitial straight away, so it has until the next ShowInterstitial() to
    // arrive.
    RequestInterstitial();
    engine::log_info("HandleInterstitialClosed event received");
}

// Rewarded events

void AdsPluginScript::HandleRewardedAdLoaded() {
    engine::log_info("HandleRewardedAdLoaded event received");
}

void AdsPluginScript::HandleRewardedAdOpening() {
    engine::log_info("HandleRewardedAdOpening event received");
}

void AdsPluginScript::HandleRewardedAdFailedToShow(const ads_sdk::AdError& error) {
    // The ad that could not be shown is replaced, so a later ShowRewardedAd() works with a new
    // one.
    CreateAndLoadRewardedAd();
    engine::log_info("HandleRewardedAdFailedToShow event received with message: " + error.text());
}

void AdsPluginScript::HandleUserEarnedReward(const ads_sdk::Reward& reward) {
    // The amount and type go no further than this log line; listeners of onRewardedAdComplete get
    // neither and must know themselves what to grant.
    engine::log_info("HandleRewardedAdRewarded event received for " + shortest(reward.amount) +
                     " " + reward.type);
    onRewardedAdComplete.invoke();
}

void AdsPluginScript::HandleRewardedAdClosed() {
    // Only the reload happens here. The reward hangs on HandleUserEarnedReward(), so closing an ad
    // without having earned it grants nothing.
    CreateAndLoadRewardedAd();
    engine::log_info("HandleRewardedAdClosed event received");
}

namespace {
// Turns an operation's text argument into a position for RequestRectangle(). `error` is written
// only on failure and must not be null then.
bool parse_rectangle_position(std::string_view text, ads_sdk::AdPosition& out, std::string* error) {
    if (ads_sdk::parse_position(text, out)) {
        return true;
    }
    *error =
        "expected top, bottom, top-left, top-right, bottom-left, bottom-right or center, got '" +
        std::string(text) + "'";
    return false;
}
}  // namespace

// The strings are the names by which the reflection registry knows these members, odd spellings
// included. Renaming a C++ member leaves its string as it is; changing a string breaks whatever
// looks the member up by it.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<AdsPluginScript>& r) {
    r.field("privacyPolicyLink", &AdsPluginScript::privacyPolicyLink);
    r.field("termAndServicesLink", &AdsPluginScript::termAndServicesLink);
    r.field("onRewardedAdComplete", &AdsPluginScript::onRewardedAdComplete);
    r.field("bannerView", &AdsPluginScript::bannerView);
    r.field("interstitial", &AdsPluginScript::interstitial);
    r.field("rewardedAd", &AdsPluginScript::rewardedAd);
    r.field("rectangleAdBannerView", &AdsPluginScript::rectangleAdBannerView);
    r.field("currentTimeScale", &AdsPluginScript::currentTimeScale);
    r.field("userConsent", &AdsPluginScript::userConsent);
    r.field("runStartUpFlow", &AdsPluginScript::runStartUpFlow);
    r.op("ShowStartUpGDPRComplince", &AdsPluginScript::ShowStartUpGDPRComplince);
    r.op("TermsOfServiceDialogClosed", &AdsPluginScript::TermsOfServiceDialogClosed);
    r.op("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog);
    r.op("InitializeMobileAds", &AdsPluginScript::InitializeMobileAds);
    r.op("CreateAdRequest", &AdsPluginScript::CreateAdRequest);
    r.op("RequestBannerTop", &AdsPluginScript::RequestBannerTop);
    r.op("RequestBannerBottom", &AdsPluginScript::RequestBannerBottom);
    r.op("RequestBannerTopLeft", &AdsPluginScript::RequestBannerTopLeft);
    r.op("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight);
    r.op("RequestBannerBottomLeft", &AdsPluginScript::RequestBannerBottomLeft);
    r.op("RequestBannerBottomRight", &AdsPluginScript::RequestBannerBottomRight);
    r.op("ShowBanner", &AdsPluginScript::ShowBanner);
    r.op("HideBanner", &AdsPluginScript::HideBanner);
    // The one operation here registered with a parser, because it takes a position; "top-left",
    // for example, goes through parse_rectangle_position() first.
    r.op("RequestRectangle", &AdsPluginScript::RequestRectangle, &parse_rectangle_position);
    r.op("ShowRectangleAd", &AdsPluginScript::ShowRectangleAd);
    r.op("HideRectangleAd", &AdsPluginScript::HideRectangleAd);
    r.op("RequestInterstitial", &AdsPluginScript::RequestInterstitial);
    r.op("IsinterstitailaAvailable", &AdsPluginScript::IsinterstitailaAvailable);
    r.op("ShowInterstitial", &AdsPluginScript::ShowInterstitial);
    r.op("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial);
    r.op("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd);
    r.op("IsRewardedAwailable", &AdsPluginScript::IsRewardedAwailable);
    r.op("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd);
}

}  // namespace game
