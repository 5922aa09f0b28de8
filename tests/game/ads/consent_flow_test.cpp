// The ad manager's consent flow against the real boot scene: what reaches
// the video-ad network's mediation adapter when the consent dialog closes.
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/scenario/runner.h"
#include "services/ads_sdk/ad_network.h"
#include "services/ads_sdk/video_ads_mediation.h"
#include "support/game_parts.h"

namespace {

TEST(ConsentFlow, DialogAnswerReachesTheMediationPartner) {
    struct Case {
        const char* close;
        bool consent;
    };
    for (const Case c : {Case{"consent close on", true}, Case{"consent close off", false}}) {
        const std::string text = std::string(
                                     "set-int GDPR_Terms 2\n"
                                     "boot\n"
                                     "frames 2\n"
                                     "call AdsPluginScript.ShowPrivacyDialog\n"
                                     "frames 1\n") +
                                 c.close + "\nframes 1\n";
        auto parsed = scenario::parse_script(text, test::game());
        ASSERT_TRUE(std::holds_alternative<scenario::Script>(parsed));
        std::ostringstream out;
        scenario::Runner runner(std::get<scenario::Script>(std::move(parsed)), out);
        auto* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        EXPECT_FALSE(network->partner_setting(ads_sdk::VideoAdsMediation::k_consent_key))
            << "nothing is passed before the dialog closes";
        ASSERT_EQ(runner.run(), 0) << out.str();
        EXPECT_EQ(network->partner_setting(ads_sdk::VideoAdsMediation::k_consent_key), c.consent)
            << c.close;
    }
}

// After a restart the video-ad network hears the stored answer as soon as
// the terms are accepted, not only when the consent dialog is next closed.
TEST(ConsentFlow, StoredAnswerReachesTheMediationPartnerAtStartUp) {
    struct Case {
        const char* stored;  // the GDPR_Ads line, or "" for no answer yet
        std::optional<bool> consent;
    };
    for (const Case c : {Case{"set-int GDPR_Ads 1\n", false}, Case{"set-int GDPR_Ads 2\n", true},
                         Case{"", std::nullopt}}) {
        const std::string text = std::string("set-int GDPRShown 1\nset-int GDPR_Terms 2\n") +
                                 c.stored + "boot\nframes 2\n";
        auto parsed = scenario::parse_script(text, test::game());
        ASSERT_TRUE(std::holds_alternative<scenario::Script>(parsed));
        std::ostringstream out;
        scenario::Runner runner(std::get<scenario::Script>(std::move(parsed)), out);
        ASSERT_EQ(runner.run(), 0) << out.str();
        auto* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->partner_setting(ads_sdk::VideoAdsMediation::k_consent_key), c.consent)
            << c.stored;
    }
}

}  // namespace
