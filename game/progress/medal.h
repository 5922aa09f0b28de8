#pragma once

namespace game {

// What a completed run earns against its level's medal times, best last.
enum class Medal { none = 0, bronze = 1, silver = 2, gold = 3 };

// "GOLD", "SILVER", "BRONZE"; "" for none.
const char* medal_name(Medal medal);

}  // namespace game
