#pragma once

#include <string>
#include <string_view>

// Which level a wreck came from, so the wreck screen can offer the same
// level again. The crash object that loads the wreck screen notes the
// gameplay scene it wrecked in; the level keys ("Level", "Levelsnow") still
// hold the level, so loading that scene again replays it. The note lives in
// memory for the run, never in the store: a wreck screen reached any other
// way (or after a restart of the game) has nothing to retry.
namespace game::wreck_retry {

// Notes `scene` when it is one of the two gameplay scenes; forgets the
// note otherwise.
void remember(std::string_view scene);

// The gameplay scene to load for a retry, or "" when there is none; the
// note is used up, so only the wreck screen that follows the wreck offers it.
std::string take();

}  // namespace game::wreck_retry
