#pragma once

#include <array>

namespace engine {
class Application;
class ProgressStore;
}  // namespace engine

// The player's picture settings as the store keeps them (game/progress/run_keys.h:
// "Video.ShadowsOff", "Video.RenderScale", "Video.FastLighting") and as the
// window applies them (engine::Application's shadows, render_scale and
// fast_lighting). The settings screen changes both at once; the window reads
// the store at start.
namespace game::picture_settings {

// The render scales the settings offer, in percent, in the order a press goes through them.
inline constexpr std::array<int, 3> k_scales = {100, 75, 50};

// Puts the saved picture into `app`. A value no setting has (a damaged or
// foreign save) is the default, with one log line naming the key.
void load(const engine::ProgressStore& store, engine::Application& app);
// The render scale in play, in percent (the nearest of k_scales).
int scale_percent(const engine::Application& app);
// The next of k_scales after the one in play, in percent.
int next_scale_percent(const engine::Application& app);

}  // namespace game::picture_settings
