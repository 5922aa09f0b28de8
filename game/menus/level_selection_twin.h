#pragma once

#include <string_view>

#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"

namespace game {

// What tells the night and snow level selections apart: their keys and the
// gameplay scene they start. Everything else they share.
struct LevelSelectionTwin {
    keys::IntKey unlocked_level;  // highest unlocked level of the mode
    keys::IntKey chosen_level;    // the level the gameplay scene reads
    keys::IntKey unlock_flag;     // 1 once the unlock button has been used
    std::string_view gameplay_scene;
};

inline constexpr LevelSelectionTwin k_night_levels{keys::UnlockedLevel, keys::Level,
                                                   keys::unlockleveladd, scenes::GamePlayNight};
inline constexpr LevelSelectionTwin k_snow_levels{keys::UnlockedLevelsnow, keys::Levelsnow,
                                                  keys::unlockleveladdsnow, scenes::GamePlaySnow};

}  // namespace game
