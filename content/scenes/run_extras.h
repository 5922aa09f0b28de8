#pragma once

#include <vector>

#include "content/levels/level_catalogue.h"
#include "engine/ui/color.h"
#include "game/progress/medal_times.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace game {
class LevelController;
class QuickRetry;
class ResultsScreen;
}  // namespace game

// What the game adds to its play screens for playing a level again: the
// run recorder, the ghost and quick retry in the gameplay scenes; the run's
// time, medal and best on the results screens; the finished levels' marks
// on the level grids. Kept apart from the screens' own builders, which call
// one function each.
namespace content::run_extras {

// Each level's medal times of a set, level n at element n - 1; a level whose
// file does not read has none (the loader has said why).
std::vector<game::MedalTimes> medal_times_of(CourseSet set);

// The gameplay scene's recorder, ghost (see-through, in `ghost_color`),
// quick retry through the controller's own restart, and the chosen default
// camera.
void add_to_gameplay(engine::World& world, game::LevelController& controller,
                     engine::Color ghost_color);

struct ResultsColors {
    engine::Color row;
    engine::Color caption;
    engine::Color text;
    engine::Color highlight;
};

// The results card's run row and quick retry through the screen's Restart.
void add_to_results(engine::World& world, engine::GameObject& card, game::ResultsScreen& screen,
                    CourseSet set, const ResultsColors& colors);

// The wreck screen's quick retry: back into the level last started, as the
// level controller's restart goes (interstitial, loading panel, 2 s). The
// screen binds its RETRY button to the same RetryLastLevel.
game::QuickRetry& add_to_wreck(engine::World& world, engine::GameObject& loading);

// The marks of finished levels on each level button (children 1 and 2,
// after the lock mark) and the component that fills them.
void add_to_level_grid(engine::World& world, engine::GameObject& screen_object,
                       const std::vector<engine::Button*>& buttons, CourseSet set,
                       engine::Color text, engine::Color medal);

}  // namespace content::run_extras
