#pragma once

#include <string_view>

#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"

namespace game {

// What tells a night-mode class from its snow twin: the keys it reads and
// writes, the outcome values, the scenes it loads and the prefix of its
// level templates. The level controller, the finish-line handler and the
// results screen are each one implementation handed one of these tables.
struct PlayTwin {
    std::string_view gameplay_scene;  // where the level is played; restart reloads it
    std::string_view results_scene;   // where every outcome leads
    keys::IntKey level_key;           // the chosen level
    keys::IntKey unlocked_key;        // the highest unlocked level
    keys::StringKey outcome_key;      // how the last level ended
    std::string_view complete;        // outcome values
    std::string_view crash;
    std::string_view time_up;
    std::string_view skipped;           // written by no operation; see the results screen
    std::string_view template_prefix;   // level n's template is prefix + n
    std::string_view controller_class;  // the registered name of the mode's level controller
};

inline constexpr PlayTwin k_night_twin{
    scenes::GamePlayNight, scenes::GameOver, keys::Level,       keys::UnlockedLevel,
    keys::GameOver,        "LevelComplete",  "Crash",           "TimeUp",
    "LevelSkipped",        "Level",          "HudCameraScript",
};

inline constexpr PlayTwin k_snow_twin{
    scenes::GamePlaySnow, scenes::GameOverSnow, keys::Levelsnow,       keys::UnlockedLevelsnow,
    keys::GameOversnow,   "LevelCompletesnow",  "Crashsnow",           "TimeUpsnow",
    "LevelSkippedsnow",   "Levelsnow",          "HudCameraScriptsnow",
};

// Both modes have twenty levels; the results screen offers no next level
// after the last one.
inline constexpr int k_last_level = 20;

// What a completed level pays into the cash balance.
inline constexpr int k_level_reward = 150;

}  // namespace game
