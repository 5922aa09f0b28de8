#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/progress/medal_times.h"

namespace game {

// The level grid's marks of finished levels: each time the screen is shown,
// every level with a best time gets a tick and its best time ("✓ 0:42.7")
// and the medal that time holds; a level never finished shows neither.
class LevelGridBadges final : public engine::Behaviour {
  public:
    bool snow = false;  // which set's best times: night's or snow's
    // Per level, in level order: the text objects of the tick and best time
    // and of the medal.
    std::vector<engine::Ref<engine::GameObject>> bestTimes;
    std::vector<engine::Ref<engine::GameObject>> medalMarks;
    // The set's medal times, level n at element n - 1 (from the level files).
    std::vector<MedalTimes> medals;
    int finished = 0;  // levels with a best time, as last shown

    // Shown again (back from a level): read afresh. The first showing comes
    // before the scene has filled the lists, so start() reads them too.
    void on_enable() override;
    void start() override;
    // Reads the best times again and shows them.
    void refresh();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<LevelGridBadges>& r);

}  // namespace game
