#pragma once

#include <string_view>

namespace game {

// The tag the player's vehicle carries (the vehicle templates set it). The
// course's triggers and crash objects compare against it, and the session
// declares it to the engine as the object the player drives.
inline constexpr std::string_view k_player_tag = "Player";

}  // namespace game
