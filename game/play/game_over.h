#pragma once

#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

// On a crash object of the course: when the player's vehicle runs into it,
// the wreck screen "Game_Play" replaces the level at once. No outcome is
// written and nothing is paid. Once the level controller has an outcome,
// or the player is leaving, a crash no longer counts.
class GameOver final : public engine::Behaviour {
  public:
    static constexpr std::string_view k_player_tag = "Player";

    void on_collision_enter(const engine::Collision& collision) override;
};

}  // namespace game
