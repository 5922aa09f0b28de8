// The ad manager's consent start-up flow: the terms of service on the first
// start, acceptance (then ads and the splash) on every start, and the
// consent dialog for personalised ads on request.
//
// Two deliberate departures from the flow as first written down, both
// because it lost the player's answers:
//  - A start goes straight to acceptance only when the consent package holds
//    Yes for the terms. "GDPRShown" only records that the dialog was put on
//    screen, so a player who quit with it open is asked again, and no ad is
//    loaded without acceptance. "GDPRShown" is still written as before.
//  - Acceptance sets userConsent from the stored answer for "Ads": false
//    when the player said No in the consent dialog, true otherwise, so a No
//    survives a restart. The same stored answer is passed on to the video-ad
//    network at acceptance, so after a restart that network is not left
//    free to personalise until the dialog is opened again.
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "services/ads_sdk/video_ads_mediation.h"
#include "services/consent/consent_package.h"

namespace game {

namespace {

constexpr const char* k_consent_title = "Ads Personalization";
constexpr const char* k_consent_description =
    "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
    "receive ads, but they will no longer be tailored toward you.";

consent::ConsentPackage* package() {
    consent::ConsentPackage* p = consent::ConsentPackage::current();
    if (!p) {
        engine::log_error("AdsPluginScript: no consent package is attached");
    }
    return p;
}

}  // namespace

void AdsPluginScript::RunStartUpFlow() {
    consent::ConsentPackage* p = package();
    if (p && p->terms_accepted()) {
        TermsOfServiceDialogClosed();
    } else {
        ShowStartUpGDPRComplince();
    }
}

void AdsPluginScript::ShowStartUpGDPRComplince() {
    consent::ConsentPackage* p = package();
    if (!p) {
        return;
    }
    consent::TermsOfServiceDialog dialog;
    dialog.set_terms_of_service_link(termAndServicesLink)
        .set_privacy_policy_link(privacyPolicyLink);
    p->show(
        std::move(dialog), [this] { TermsOfServiceDialogClosed(); }, life_token());
    // Records that the dialog was shown, before the player answers it.
    keys::set(keys::GDPRShown, 1);
}

void AdsPluginScript::TermsOfServiceDialogClosed() {
    engine::log_info("Accepted Terms of Service");
    consent::ConsentPackage* p = consent::ConsentPackage::current();
    const consent::ConsentState stored =
        p ? p->consent_state(ADS_PERSONALIZATION_CONSENT) : consent::ConsentState::unknown;
    userConsent = stored != consent::ConsentState::no;
    if (stored != consent::ConsentState::unknown) {
        ads_sdk::VideoAdsMediation::SetGDPRConsentMetaData(stored == consent::ConsentState::yes);
    }
    InitializeMobileAds();
    transitions::immediate_load(scenes::splash_build_index);
}

void AdsPluginScript::ShowPrivacyDialog() {
    start_sequence(ShowGDPRConsentDialogAndWait());
}

engine::Sequence AdsPluginScript::ShowGDPRConsentDialogAndWait() {
    consent::ConsentPackage* p = package();
    if (!p) {
        co_return;
    }
    consent::ConsentDialog dialog;
    dialog.add_section(consent::ConsentSection{ADS_PERSONALIZATION_CONSENT, k_consent_title,
                                               k_consent_description, true});
    dialog.add_privacy_policy_links({
        {"Google Ads", "https://policies.google.com/privacy"},
        {"Vungle", "https://vungle.com/privacy/"},
        {"Gravelmoor Rally", privacyPolicyLink},
        {"AppLovin", "https://www.applovin.com/privacy/"},
        {"Firebase Analytics", "https://firebase.google.com/support/privacy"},
    });
    co_await p->show_and_wait(std::move(dialog));
    // The package outlives scenes; look it up again after the wait.
    consent::ConsentPackage* after = consent::ConsentPackage::current();
    const bool yes =
        after && after->consent_state(ADS_PERSONALIZATION_CONSENT) == consent::ConsentState::yes;
    userConsent = yes;
    ads_sdk::VideoAdsMediation::SetGDPRConsentMetaData(yes);
}

}  // namespace game
