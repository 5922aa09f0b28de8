#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/play/results_screen.h"
#include "game/progress/medal_times.h"

namespace game {

// The results screen's row for a completed run: its time to the tenth of a
// second, the medal it won and "New best" when it beat the stored best (or
// was the level's first finish). Shown only on a completion whose recorded
// run is of the level the screen is about, so a stale record never shows
// beside another level's result; hidden otherwise.
class RunSummary final : public engine::Behaviour {
  public:
    engine::Ref<ResultsScreen> screen;
    engine::Ref<engine::GameObject> runRow;      // hidden unless a run is shown
    engine::Ref<engine::GameObject> runTxt;      // "0:42.7"
    engine::Ref<engine::GameObject> medalTxt;    // "GOLD", "SILVER", "BRONZE" or ""
    engine::Ref<engine::GameObject> newBestTxt;  // shown on a new best
    engine::Ref<engine::GameObject> bestTxt;     // "Best 0:40.1" when this run was not one
    // The mode's medal times, level n at element n - 1 (from the level files).
    std::vector<MedalTimes> medals;
    // What the screen showed, for scripts and the inspector.
    int medal = 0;  // Medal as a number: 0 none ... 3 gold

    void start() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<RunSummary>& r);

}  // namespace game
