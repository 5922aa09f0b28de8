#pragma once

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"
#include "game/core/player_tag.h"

namespace game {

// On a crash object of the course: when the player's vehicle runs into it,
// the wreck screen "Game_Play" replaces the level at once. No outcome is
// written and nothing is paid; the scene it happened in is noted, so the
// wreck screen can offer the same level again.
class GameOver final : public engine::Behaviour {
  public:
    static constexpr std::string_view k_player_tag = game::k_player_tag;

    void on_collision_enter(const engine::Collision& collision) override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<GameOver>& r);

}  // namespace game
