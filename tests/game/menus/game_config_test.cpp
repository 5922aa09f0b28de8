// The menus' configuration file: the shipped one, and the ways a bad one
// is caught without losing the rest of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/game_config.h"
#include "content/config/store_listing_data.h"
#include "content/embedded_data.h"
#include "engine/log/log.h"

namespace {

using content::GameConfig;

// Looks for a substring, so a test fixes only the telling part of a message and the rest may be
// reworded. An empty list gives false, which makes a missing message fail the caller's check.
bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(GameConfig, TheShippedFileIsCleanAndHoldsBothPriceSets) {
    const auto text = content::embedded_data("game_config.json");
    ASSERT_TRUE(text.has_value());
    GameConfig c;
    // Both settings are spoiled before parsing. If the file lacked them, the empty link or the -1
    // prices would remain and fail below, whereas untouched defaults could hide the gap.
    c.menuLinks.storePage.clear();
    c.garagePrices.charged.fill(-1);
    EXPECT_TRUE(content::parse_game_config(*text, c).empty());
    EXPECT_TRUE(content::check(c).empty());
    EXPECT_EQ(c.menuLinks.storePage,
              "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally");
    // Zero is allowed in the shown list only; the charged list has no entry for the first vehicle,
    // so each of its prices must be above zero.
    EXPECT_EQ(c.garagePrices.shown[0], 0) << "the first vehicle is free";
    for (int price : c.garagePrices.charged) {
        EXPECT_GT(price, 0);
    }

    // Clearing first means that whatever is captured afterwards was logged by this load alone. The
    // values are then compared with those parsed directly from the embedded text above.
    engine::log().clear_capture();
    const GameConfig loaded = content::load_game_config();
    EXPECT_TRUE(engine::log().captured().empty());
    EXPECT_EQ(loaded.garagePrices.charged, c.garagePrices.charged);
    EXPECT_EQ(loaded.menuLinks.socialPage, c.menuLinks.socialPage);
}

TEST(GameConfig, BadValuesAreReportedAndKeepTheirDefaultWhileTheRestIsRead) {
    const GameConfig defaults;
    struct Case {
        const char* json;
        const char* message;  // part of the one expected message
        // Given the parsed config and the defaults, tells whether the setting at fault kept its
        // default. A plain function pointer is enough because the lambdas in the table capture
        // nothing.
        bool (*kept)(const GameConfig&, const GameConfig&);
    };
    // Each row holds a single fault, so one message is expected from it. Rows whose function just
    // returns true have no particular setting to compare and rest on the message and the final
    // check.
    const Case cases[] = {
        {R"({"menuLinks": {"storePag": "https://x.example/a"}})",
         "unknown key \"menuLinks.storePag\"",
         [](const GameConfig& c, const GameConfig& def) {
             return c.menuLinks.storePage == def.menuLinks.storePage;
         }},
        {R"({"sharing": {}})", "unknown key \"sharing\"",
         [](const GameConfig&, const GameConfig&) { return true; }},
        {R"({"menuLinks": {"socialPage": 7}})", "\"menuLinks.socialPage\" must be text",
         [](const GameConfig& c, const GameConfig& def) {
             return c.menuLinks.socialPage == def.menuLinks.socialPage;
         }},
        {R"({"garagePrices": {"shown": [0, 1, 2]}})", "\"garagePrices.shown\" must be a list of 7",
         [](const GameConfig& c, const GameConfig& def) {
             // Three numbers where seven are needed: the list is refused as a whole, not filled
             // for the first three vehicles with the rest left over.
             return c.garagePrices.shown == def.garagePrices.shown;
         }},
        {R"({"garagePrices": {"shown": [0, 1, 2, 3, 4, 5, 6.5]}})", "must be a list of 7",
         [](const GameConfig& c, const GameConfig& def) {
             // The length is right here and only the last entry, 6.5, is not whole. The six good
             // numbers before it must not be stored either.
             return c.garagePrices.shown == def.garagePrices.shown;
         }},
        {R"({"garagePrices": {"charged": {"Vehicle4Price": "1500"}}})",
         "\"garagePrices.charged.Vehicle4Price\" must be a whole number",
         [](const GameConfig& c, const GameConfig& def) {
             // A number in quotes counts as text and is not converted.
             return c.garagePrices.charged == def.garagePrices.charged;
         }},
        {R"({"garagePrices": {"charged": {"Vehicle9Price": 10}}})", "unknown key",
         [](const GameConfig& c, const GameConfig& def) {
             return c.garagePrices.charged == def.garagePrices.charged;
         }},
        {R"({"garagePrices": 3})", "\"garagePrices\" must be an object",
         [](const GameConfig& c, const GameConfig& def) {
             return c.garagePrices.shown == def.garagePrices.shown;
         }},
        {"[1, 2]", "must hold one JSON object",
         [](const GameConfig&, const GameConfig&) { return true; }},
        {"{\"menuLinks\": ", "is not valid JSON",
         [](const GameConfig&, const GameConfig&) { return true; }},
        // Numbers past the double range once escaped as an exception the
        // reader did not catch, and the main menu's load aborted the game.
        {R"({"garagePrices": {"charged": {"Vehicle2Price": 5e400}}})", "is not valid JSON",
         [](const GameConfig& c, const GameConfig& def) {
             // A double ends near 1.8e308, so 5e400 cannot be held. The whole text is then refused
             // as JSON, rather than this one price being reported.
             return c.garagePrices.charged == def.garagePrices.charged;
         }},
        {R"({"garagePrices": {"shown": [0.001e395]}})", "is not valid JSON",
         [](const GameConfig& c, const GameConfig& def) {
             // The small leading part does not rescue this number: 0.001e395 is 1e392, still far
             // past the range of a double.
             return c.garagePrices.shown == def.garagePrices.shown;
         }},
    };
    for (const Case& k : cases) {
        // A fresh config for each row, so nothing read from an earlier row can pass for a default.
        GameConfig c;
        const auto errors = content::parse_game_config(k.json, c);
        // Exactly one message: a fault must not set off follow-up complaints about the same place.
        EXPECT_EQ(errors.size(), 1u) << k.json;
        EXPECT_TRUE(any_contains(errors, k.message))
            << k.json << " gave: " << (errors.empty() ? "" : errors[0]);
        EXPECT_TRUE(k.kept(c, defaults)) << k.json;
        // What parsing leaves behind must also pass the value check, so a refused setting may not
        // end up as an unusable one.
        EXPECT_TRUE(content::check(c).empty()) << k.json;
    }

    // A problem in one place leaves the good values beside it read.
    GameConfig c;
    // One fault in each section, each beside a good value: storePage is a number and Vehicle3Price
    // is null, which makes the two messages expected below.
    const auto errors = content::parse_game_config(
        R"({"menuLinks": {"storePage": 1, "developerPage": "https://dev.example/kestrune"},
            "garagePrices": {"charged": {"Vehicle2Price": 42, "Vehicle3Price": null}}})",
        c);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(c.menuLinks.developerPage, "https://dev.example/kestrune");
    // The charged list begins at the second vehicle, so Vehicle2Price is entry 0 and Vehicle3Price
    // entry 1.
    EXPECT_EQ(c.garagePrices.charged[0], 42);
    EXPECT_EQ(c.garagePrices.charged[1], defaults.garagePrices.charged[1]);
}

TEST(GameConfig, CheckReplacesUnusableLinksAndPrices) {
    const GameConfig d;
    GameConfig c;
    c.menuLinks.promotedGame = "javascript:alert(1)";
    c.menuLinks.socialPage = "";
    c.menuLinks.developerPage = "market://dev?id=6418250937714280";  // a store link is fine
    c.garagePrices.shown[3] = -5;
    c.garagePrices.charged[0] = 0;  // a vehicle for sale never costs nothing
    // One past the upper limit, while the 1 below sits exactly on the lower limit and has to be
    // accepted.
    c.garagePrices.charged[5] = GameConfig::GaragePrices::k_max_price + 1;
    c.garagePrices.charged[2] = 1;  // the cheapest allowed
    // The check repairs the config in place as well as reporting. Five of the seven settings above
    // are bad: two links, one shown price and two charged prices; the store link and the price of
    // 1 stay as they are.
    const auto errors = content::check(c);
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_TRUE(any_contains(errors, "menuLinks.promotedGame must be a web or store address"));
    EXPECT_TRUE(any_contains(errors, "garagePrices.charged.Vehicle2Price must be between 1"));
    EXPECT_EQ(c.menuLinks.promotedGame, d.menuLinks.promotedGame);
    EXPECT_EQ(c.menuLinks.socialPage, d.menuLinks.socialPage);
    EXPECT_EQ(c.menuLinks.developerPage, "market://dev?id=6418250937714280");
    EXPECT_EQ(c.garagePrices.shown[3], d.garagePrices.shown[3]);
    EXPECT_EQ(c.garagePrices.charged[0], d.garagePrices.charged[0]);
    EXPECT_EQ(c.garagePrices.charged[5], d.garagePrices.charged[5]);
    EXPECT_EQ(c.garagePrices.charged[2], 1);
}

TEST(GameConfig, TheStoreListingReaderRefusesWhatTheConfigReaderRefuses) {
    // Both readers take the same file; a text one calls broken, the other
    // must not half-read.
    for (const char* text : {"{\"store\": {\"title\": 5e400}}", "{\"store\": ", "[0.001e395]"}) {
        // Starts out equal to the untouched listing below, so any field filled in before the text
        // was refused would show up as a difference.
        game::StoreListing listing;
        const game::StoreListing shipped;
        const auto problems = content::parse_store_listing(text, listing);
        // Has to stop the test on a wrong count, since the first entry is read next.
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0], "not a JSON object") << text;
        EXPECT_EQ(listing.title, shipped.title) << text;
        EXPECT_EQ(listing.application_id, shipped.application_id) << text;
    }
}

}  // namespace
