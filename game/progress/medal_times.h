#pragma once

#include "game/progress/medal.h"

namespace game {

// A level's three medal times, in seconds: a run finished in at most `gold`
// seconds earns gold, in at most `silver` silver, in at most `bronze`
// bronze. The level files carry them; the level check requires
// 0 < gold < silver < bronze (and bronze within the time limit, when the
// level has one). All zero means the level has none, and no run earns one.
struct MedalTimes {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;

    bool valid() const { return gold > 0.0f && gold < silver && silver < bronze; }
    // The medal of a run of `time_ms` milliseconds; none for a run of 0 or
    // less (no time was measured) or when the times are not valid.
    Medal medal_for(int time_ms) const;
};

}  // namespace game
