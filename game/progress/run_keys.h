#pragma once

// The game's own progress keys, beside the table in game/core/progress_keys.h
// and kept apart from it: best times, the last run and the settings of the
// additions to the game. None of them reuses or changes the meaning of a key
// of that table. Like those keys they are fixed constants, indexed, never
// put together at run time.

#include <array>

#include "game/core/progress_keys.h"

namespace game::run_keys {

inline constexpr int k_levels = 20;

// The best completion time of each level, in milliseconds; missing (0) until
// the level is first finished. Level n of a set is element n - 1.
inline constexpr std::array<keys::IntKey, k_levels> BestTime = {{
    {"BestTime1"},  {"BestTime2"},  {"BestTime3"},  {"BestTime4"},  {"BestTime5"},
    {"BestTime6"},  {"BestTime7"},  {"BestTime8"},  {"BestTime9"},  {"BestTime10"},
    {"BestTime11"}, {"BestTime12"}, {"BestTime13"}, {"BestTime14"}, {"BestTime15"},
    {"BestTime16"}, {"BestTime17"}, {"BestTime18"}, {"BestTime19"}, {"BestTime20"},
}};
inline constexpr std::array<keys::IntKey, k_levels> BestTimesnow = {{
    {"BestTimesnow1"},  {"BestTimesnow2"},  {"BestTimesnow3"},  {"BestTimesnow4"},
    {"BestTimesnow5"},  {"BestTimesnow6"},  {"BestTimesnow7"},  {"BestTimesnow8"},
    {"BestTimesnow9"},  {"BestTimesnow10"}, {"BestTimesnow11"}, {"BestTimesnow12"},
    {"BestTimesnow13"}, {"BestTimesnow14"}, {"BestTimesnow15"}, {"BestTimesnow16"},
    {"BestTimesnow17"}, {"BestTimesnow18"}, {"BestTimesnow19"}, {"BestTimesnow20"},
}};

// The level controller's template name of the last completed run ("Level7",
// "Levelsnow3"), its time in milliseconds, and 1 when it was a new best. The
// results screen shows the run only when "LastRunLevel" names the level the
// mode's level key holds, so a stale record is never shown for another level.
inline constexpr keys::StringKey LastRunLevel{"LastRunLevel"};
inline constexpr keys::IntKey LastRunTime{"LastRunTime"};
inline constexpr keys::IntKey LastRunNewBest{"LastRunNewBest"};

// The gameplay scene of the last level started ("GamePlayNight",
// "GamePlaySnow"): the wreck screen's retry goes back to it.
inline constexpr keys::StringKey LastGameplay{"LastGameplay"};

// 1 when the player turned the ghost of the best run off; missing (0) shows it.
inline constexpr keys::IntKey GhostOff{"GhostOff"};

// The master volume in percent (0 to 100), shared with the window, which
// reads it at start (F9 and F10 change it too). Missing, the window starts
// at its default; the settings screen reads the volume in play instead.
inline constexpr keys::IntKey MasterVolume{"Audio.MasterVolume"};

// The effects and engine volumes in percent, shared with the window, which
// applies them at start; missing, both are full.
inline constexpr keys::IntKey EffectsVolume{"Audio.EffectsVolume"};
inline constexpr keys::IntKey EngineVolume{"Audio.EngineVolume"};

// The frame cap: 30, 60 or 120 frames a second, -1 for none; missing (0)
// leaves the window's own. Shared with the window, which applies it at start.
inline constexpr keys::IntKey FrameCap{"Video.FrameCap"};

// The picture (see game/menus/picture_settings.h), shared with the window,
// which applies it at start: 1 turns the shadows off, missing (0) keeps them;
// the share of the window's pixels the 3D scene is drawn at, in percent (50,
// 75 or 100; missing is 100); 1 for the fast lighting, missing (0) for the
// full one. `--quality fast` lights fast for its run whatever is saved.
inline constexpr keys::IntKey ShadowsOff{"Video.ShadowsOff"};
inline constexpr keys::IntKey RenderScale{"Video.RenderScale"};
inline constexpr keys::IntKey FastLighting{"Video.FastLighting"};

// The chase camera's preset when a level starts, 1 to 3 in the camera
// button's order; missing (0) or anything else starts with the first.
inline constexpr keys::IntKey DefaultCamera{"DefaultCamera"};

}  // namespace game::run_keys
