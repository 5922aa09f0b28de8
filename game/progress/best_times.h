#pragma once

#include <string>

#include "game/core/progress_keys.h"
#include "game/play/play_twin.h"

namespace game::best_times {

// The best-time key of level `level` (1 to 20) of the twin's set, or null
// for a level outside the set.
const keys::IntKey* key_for(const PlayTwin& twin, int level);

// The stored best time in milliseconds; 0 when the level was never finished
// (or the number lies outside the set). A stored value of 0 or less is no
// time at all and reads as none.
int best_ms(const PlayTwin& twin, int level);

// Whole milliseconds of a measured time: rounded, 0 for anything that is not
// a positive finite number, at most an hour's worth beyond any level limit.
int to_ms(float seconds);

// "0:42.7" for 42 789 ms: minutes, seconds and the tenth, cut (never rounded
// up, so a time is never shown better than it was).
std::string format(int ms);

struct RunRecord {
    int time_ms = 0;
    int previous_ms = 0;  // the best before this run, 0 for none
    bool new_best = false;
};

// Records a completed run of `seconds`: the best time when it beats the
// stored one (or there was none), and the last-run keys the results screen
// reads. A run with no measured time (0 ms) records nothing and is no best.
RunRecord record_completion(const PlayTwin& twin, int level, float seconds);

}  // namespace game::best_times
