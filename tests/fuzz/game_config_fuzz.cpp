#include <string>
#include <string_view>

#include "content/config/game_config.h"
#include "content/config/store_listing_data.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

int game_config(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::GameConfig config;
    content::parse_game_config(text, config);
    content::check(config);
    // Whatever the file said, the garage charges a price it can show and a
    // link names something.
    for (const int price : config.garagePrices.charged) {
        if (price < 1 || price > content::GameConfig::GaragePrices::k_max_price) {
            __builtin_trap();
        }
    }
    if (config.menuLinks.storePage.empty() || config.menuLinks.socialPage.empty()) {
        __builtin_trap();
    }
    // The store listing reads the same file.
    game::StoreListing listing;
    content::parse_store_listing(text, listing);
    if (listing.title.empty() || listing.application_id.empty()) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace fuzz
