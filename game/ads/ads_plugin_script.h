#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/event/event.h"
#include "engine/reflect/registry.h"
#include "services/ads_sdk/ad_error.h"
#include "services/ads_sdk/ad_position.h"
#include "services/ads_sdk/ad_request.h"
#include "services/ads_sdk/banner_view.h"
#include "services/ads_sdk/interstitial_ad.h"
#include "services/ads_sdk/reward.h"
#include "services/ads_sdk/rewarded_ad.h"

namespace game {

// The ad manager: the game's only way to the ads SDK. It owns four slots (a
// banner, a rectangle ad, an interstitial and a rewarded ad), builds every
// request, logs every ad event it handles, reloads full-screen ads after
// they close, puts the time scale back after an interstitial and raises
// onRewardedAdComplete once per earned reward.
//
// One instance lives for the whole run: the first made keeps its object
// across scene loads, and any later one removes its own object at once.
// Screens reach it through Instance().
//
// The SDK's events arrive on the main thread, in the frame's service-event
// phase, so the handlers may touch the time scale and the log freely.
class AdsPluginScript : public engine::Behaviour {
  public:
    // Set in the scene; the consent start-up flow shows them.
    std::string privacyPolicyLink;
    std::string termAndServicesLink;
    // Raised once per earned reward; listeners take no arguments.
    engine::Event<> onRewardedAdComplete;

    std::shared_ptr<ads_sdk::BannerView> bannerView;
    std::shared_ptr<ads_sdk::InterstitialAd> interstitial;
    std::shared_ptr<ads_sdk::RewardedAd> rewardedAd;
    std::shared_ptr<ads_sdk::BannerView> rectangleAdBannerView;
    // The time scale at the moment the current interstitial opened.
    float currentTimeScale = 0.0f;

    // The player's consent to personalised ads; false when the run starts.
    // Every request built afterwards carries it as "npa".
    static inline bool userConsent = false;

    // The identifier of the consent dialog's only section.
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";

    // Whether start() runs the consent start-up flow. The start-up scene
    // leaves it on; development scenes that hold an ad manager for testing
    // turn it off so no terms dialog covers them.
    bool runStartUpFlow = true;

    static AdsPluginScript* Instance() { return instance; }
    static void SetInstance(AdsPluginScript* value) { instance = value; }

    void awake() override;
    void start() override;
    void on_destroy() override;

    // The consent start-up flow (ads_plugin_script_consent.cpp).
    void ShowStartUpGDPRComplince();
    void TermsOfServiceDialogClosed();
    void ShowPrivacyDialog();
    engine::Sequence ShowGDPRConsentDialogAndWait();

    void InitializeMobileAds();
    ads_sdk::AdRequest CreateAdRequest();

    void RequestBannerTop();
    void RequestBannerBottom();
    void RequestBannerTopLeft();
    void RequestBannerTopRight();
    void RequestBannerBottomLeft();
    void RequestBannerBottomRight();
    void ShowBanner();
    void HideBanner();

    void RequestRectangle(ads_sdk::AdPosition pos);
    void ShowRectangleAd();
    void HideRectangleAd();

    void RequestInterstitial();
    bool IsinterstitailaAvailable();
    void ShowInterstitial();
    void DestroyInterstitial();

    void CreateAndLoadRewardedAd();
    bool IsRewardedAwailable();
    void ShowRewardedAd();

    // Bound to the SDK's events by the request operations.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const ads_sdk::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();

    void HandleRectangleAdLoaded();
    void HandleRectangleAdFailedToLoad(const ads_sdk::AdError& error);
    void HandleRectangleAdOpened();
    void HandleRectangleAdClosed();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const ads_sdk::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const ads_sdk::AdError& error);
    void HandleUserEarnedReward(const ads_sdk::Reward& reward);
    void HandleRewardedAdClosed();

  private:
    static inline AdsPluginScript* instance = nullptr;

    // The start-up step, before the first frame: show the terms of service,
    // or accept at once when they were accepted on an earlier start. Until
    // they are accepted nothing is loaded.
    void RunStartUpFlow();
    void RequestBannerAt(ads_sdk::AdPosition position);
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<AdsPluginScript>& r);

}  // namespace game
