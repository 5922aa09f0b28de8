#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The game's own configuration, as content/data/game_config.json holds it:
// one JSON object with one section per concern, each read into its own
// struct below. A plain value: parsing fills it over the defaults, check()
// makes it safe, and the scene builders copy it into the components' scene
// fields. The defaults are the shipped values, so a game built from a bad
// file still links to the right pages and sells at the right prices.
//
//   "store"         the store listing (title, application id, web link) for
//                   sharing and rating; read by the store listing's own
//                   loader, passed over here
//   "menuLinks"     the main menu's four outbound links
//   "garagePrices"  the garage's two price sets
//
// A new concern gets a section of its own, a struct here, a reader in
// parse_game_config() and its checks in check(); unknown sections are
// reported, never silently used.
struct GameConfig {
    struct MenuLinks {
        // The game's own listing in the app store (Rate us).
        std::string storePage =
            "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally";
        // The maker's developer page: the list of all its games (More games).
        std::string developerPage = "https://play.google.com/store/apps/dev?id=6418250937714280";
        // The listing of the one game the menu promotes.
        std::string promotedGame =
            "https://play.google.com/store/apps/details?id=com.kestrune.dunedash";
        // The maker's page on its social network.
        std::string socialPage = "https://www.facebook.com/kestrunegames";
    };

    // Cash amounts, whole dollars. The garage shows one set and charges the
    // other; they are kept apart so a sale can change what is shown without
    // touching what is charged.
    struct GaragePrices {
        static constexpr int k_vehicles = 7;
        static constexpr int k_max_price = 10'000'000;
        // Shown under each vehicle, garage order (index 0 is the free one).
        std::array<int, k_vehicles> shown{0, 500, 1000, 1500, 2500, 3500, 5000};
        // Charged for vehicle indices 1 to 6 ("Vehicle2Price" … "Vehicle7Price");
        // the first vehicle is always owned and has no price.
        std::array<int, k_vehicles - 1> charged{500, 1000, 1500, 2500, 3500, 5000};
    };

    MenuLinks menuLinks;
    GaragePrices garagePrices;
};

// The JSON names of the charged prices, in vehicle order (index 1 first).
inline constexpr std::array<std::string_view, 6> k_charged_price_names = {
    "Vehicle2Price", "Vehicle3Price", "Vehicle4Price",
    "Vehicle5Price", "Vehicle6Price", "Vehicle7Price",
};

// Reads JSON text over `out`. Returns one message per problem (text that is
// not JSON, an unknown key, a value of the wrong kind, a list of the wrong
// length); a value with a problem keeps what `out` held.
std::vector<std::string> parse_game_config(std::string_view json, GameConfig& out);

// Replaces every value that cannot be used (a link that is not a web or
// store address, a price out of range or a free vehicle for sale) with its
// default and returns one message per replacement.
std::vector<std::string> check(GameConfig& config);

// The shipped file (built into the executable), parsed and checked; every
// problem is written to the log as an error line.
GameConfig load_game_config();

}  // namespace content
