#pragma once

#include <string_view>

namespace game {

// The tag of the camera that follows the player (every scene builder sets
// it on its chase camera). The window gives each camera with it the
// occlusion fade, so scenery between it and the vehicle turns see-through.
inline constexpr std::string_view k_main_camera_tag = "MainCamera";

}  // namespace game
