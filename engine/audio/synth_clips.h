#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Sounds made at start instead of shipped as files. Each is built once, the
// first time it is asked for, and shared after that.
//   "ButtonClick"    a short bright tick for the game's buttons
//   "SettingsClick"  a softer, lower tick for settings and toggles
// Unknown names give null.
AudioClipPtr synth_clip(std::string_view name);

}  // namespace engine
