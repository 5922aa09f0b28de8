#pragma once

#include <array>
#include <string_view>

namespace game::scenes {

// The two boot scenes are reached by build index only.
inline constexpr int startup_build_index = 0;  // the ad manager and the consent flow
inline constexpr int splash_build_index = 1;   // `splash`

// Every other scene, by its exact name: case and spaces matter ("Game Over
// Snow" has a space between each word, "Game_Play" an underscore,
// "Mainmenu" a lower-case m in its second half).
inline constexpr std::string_view Mainmenu = "Mainmenu";
inline constexpr std::string_view NightMod = "NightMod";
inline constexpr std::string_view SnowMod = "SnowMod";
inline constexpr std::string_view GamePlayNight = "GamePlayNight";
inline constexpr std::string_view GamePlaySnow = "GamePlaySnow";
inline constexpr std::string_view GameOver = "Game Over";
inline constexpr std::string_view GameOverSnow = "Game Over Snow";
inline constexpr std::string_view Game_Play = "Game_Play";

// All of them, so the build can be checked for each.
inline constexpr std::array<std::string_view, 8> named = {
    Mainmenu, NightMod, SnowMod, GamePlayNight, GamePlaySnow, GameOver, GameOverSnow, Game_Play,
};

}  // namespace game::scenes
