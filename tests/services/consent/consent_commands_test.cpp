// The scenario commands the consent plug-in owns, run in-process so a test
// can put a dialog on screen the way the ad manager will.
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "services/consent/consent_package.h"
#include "support/game_parts.h"

namespace {

// The dialog put up before the script starts.
enum class Opened { nothing, terms, consent };

struct Result {
    int exit_code;
    std::string output;
};

// Runs a script against a fresh session and returns its exit code and output. The runner must
// exist first, because the package comes with its session, and the dialog must be shown before
// run(), as the script's first line may already expect it.
Result run(const char* text, Opened opened) {
    auto parsed = scenario::parse_script(text, test::game());
    EXPECT_TRUE(std::holds_alternative<scenario::Script>(parsed)) << text;
    std::ostringstream out;
    scenario::Runner runner(std::get<scenario::Script>(std::move(parsed)), out);
    consent::ConsentPackage* package = consent::ConsentPackage::current();
    EXPECT_NE(package, nullptr) << "every session carries the package";
    if (!package) {
        return {-1, ""};
    }
    if (opened == Opened::terms) {
        package->show(consent::TermsOfServiceDialog{}, [] {});
    } else if (opened == Opened::consent) {
        // The section id "Ads" gives the stored key GDPR_Ads, which the scripts check.
        consent::ConsentDialog d;
        d.add_section({"Ads", "Ads Personalization", "", true});
        package->show(std::move(d));
    }
    const int code = runner.run();
    return {code, out.str()};
}

TEST(ConsentCommands, ActAsThePlayerAndFailClearlyWithoutADialog) {
    struct Case {
        const char* script;
        Opened opened;
        int exit_code;
        const char* fragment;
    };
    const Case cases[] = {
        {"expect dialog \"Terms of Service\"\nconsent accept-terms\nexpect int GDPR_Terms 2\n",
         Opened::terms, 0, "passed"},
        {"expect dialog Privacy*\nconsent close off\nexpect int GDPR_Ads 1\n", Opened::consent, 0,
         "passed"},
        {"consent close on\nexpect int GDPR_Ads 2\nexpect missing GDPR_Terms\n", Opened::consent, 0,
         "passed"},
        {"consent close on\n", Opened::nothing, 1, "no consent dialog is open"},
        {"consent close off\n", Opened::terms, 1, "on screen: \"Terms of Service\""},
        {"consent accept-terms\n", Opened::consent, 1, "no terms-of-service dialog is open"},
        {"expect dialog \"Terms of Service\"\n", Opened::consent, 1,
         "saw the consent dialog \"Privacy Settings\""},
        {"consent accept-terms\nconsent accept-terms\n", Opened::terms, 1, "line 2"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.script, c.opened);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST(ConsentCommands, ExpectDialogIsLeftToOthersWhenNoConsentDialogIsOpen) {
    // No service in this build answers for other dialogs yet; what matters is
    // that the consent plug-in does not claim the command.
    const Result r = run("expect dialog Anything\n", Opened::nothing);
    // Only the wording is checked; the exit code is left open.
    EXPECT_EQ(r.output.find("consent dialog"), std::string::npos) << r.output;
}

}  // namespace
