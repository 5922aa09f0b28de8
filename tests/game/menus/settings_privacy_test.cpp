// Privacy in the settings panel: the changed answer reaches the video-ad
// network's mediation partner as the dialog closes, both ways.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "app/scenario/runner.h"
#include "services/ads_sdk/ad_network.h"
#include "services/ads_sdk/video_ads_mediation.h"
#include "support/game_parts.h"

namespace {

// Runs a scripted session that boots with a stored ad answer, goes from the main menu into the
// settings panel and closes the consent dialog with the other choice. The consent value held for
// the mediation partner is then read from the current ad network and compared with that choice.
TEST(SettingsPrivacy, TheNewAnswerReachesTheMediationPartnerAtOnce) {
    struct Case {
        const char* stored;  // the answer before
        const char* close;
        bool consent;  // what the partner hears after
    };
    for (const Case c :
         {Case{"2", "consent close off", false}, Case{"1", "consent close on", true}}) {
        // Only the ad answer and the closing command vary between cases; a single frame runs after
        // the close, so a later update would fail.
        const std::string text = std::string("set-int GDPRShown 1\nset-int GDPR_Terms 2\n") +
                                 "set-int GDPR_Ads " + c.stored +
                                 "\nboot\nframes 2\nseconds 3\nexpect scene Mainmenu\n"
                                 "click MainMenu.MainMenupanel/8\n"
                                 "click SettingsScreen.panel/9\nframes 1\n" +
                                 c.close + "\nframes 1\n";
        auto parsed = scenario::parse_script(text, test::game());
        // std::get below throws if parsing gave anything but a script, so the test stops here
        // first.
        ASSERT_TRUE(std::holds_alternative<scenario::Script>(parsed));
        std::ostringstream out;
        scenario::Runner runner(std::get<scenario::Script>(std::move(parsed)), out);
        ASSERT_EQ(runner.run(), 0) << out.str();
        auto* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->partner_setting(ads_sdk::VideoAdsMediation::k_consent_key), c.consent)
            << c.close;
    }
}

}  // namespace
