#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/store_listing.h"

namespace content {

// Reads the "store" section of the game's configuration file (title,
// application_id, web_link) over the shipped values. Returns one message
// per problem (text that is not JSON, a key that is not known, a value that
// is not a non-empty string, an application id that is not a package name);
// a value with a problem keeps its shipped value.
std::vector<std::string> parse_store_listing(std::string_view json, game::StoreListing& out);

// Reads the embedded game_config.json into the game's store listing; every
// problem is an error line and the shipped value holds.
void install_store_listing();

}  // namespace content
