#pragma once

namespace ads_sdk {

// The mediation adapter of the video-ad network that serves through the ads
// SDK. Its only call the game makes passes the player's consent to
// personalised ads on to that network as its "gdpr.consent" setting.
class VideoAdsMediation {
  public:
    VideoAdsMediation() = delete;
    static constexpr const char* k_consent_key = "gdpr.consent";

    // With no network running, the call is logged as an error and dropped.
    static void SetGDPRConsentMetaData(bool consent);
};

}  // namespace ads_sdk
