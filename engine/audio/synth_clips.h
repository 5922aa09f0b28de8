#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Sounds made at start instead of shipped as files. Each is built once, the
// first time it is asked for, and shared after that.
//   "ButtonClick"    a short bright tick for the game's buttons
//   "SettingsClick"  a softer, lower tick for settings and toggles
//   "EngineLoop"     an engine at idle, firing k_engine_loop_hz times a
//                    second; played as a loop, its pitch follows the rpm
//   "TyreSkid"       tyres scrubbing sideways or spinning (loop)
//   "GravelRoll"     the rumble of tyres rolling over gravel (loop)
//   "Impact"         a thud for a hit (one-shot)
//   "NightWind"      the night course's wind (loop, 8 s)
//   "SnowBed"        the snow course's muffled wind and hiss (loop, 8 s)
// Unknown names give null.
AudioClipPtr synth_clip(std::string_view name);

inline constexpr float k_engine_loop_hz = 30.0f;

}  // namespace engine
