/*
 * Stores the best time of each level in whole milliseconds, one table of keys per mode, with 0
 * meaning no time. record_completion converts the seconds with to_ms, compares them with best_ms
 * and writes through key_for, which gives null for a level outside the table.
 */
#include "game/progress/best_times.h"

#include <cmath>

#include "game/progress/run_keys.h"

namespace game::best_times {

namespace {
// The longest time kept: an hour (no level runs longer), well inside an int.
constexpr int k_max_ms = 3600 * 1000;
}  // namespace

const keys::IntKey* key_for(const PlayTwin& twin, int level) {
    if (level < 1 || level > run_keys::k_levels) {
        return nullptr;
    }
    const auto& table = twin.level_key.name == k_snow_twin.level_key.name ? run_keys::BestTimesnow
                                                                          : run_keys::BestTime;
    return &table[static_cast<std::size_t>(level - 1)];
}

int best_ms(const PlayTwin& twin, int level) {
    const keys::IntKey* key = key_for(twin, level);
    if (!key) {
        return 0;
    }
    const int ms = keys::get(*key);
    return ms > 0 ? ms : 0;
}

int to_ms(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        return 0;
    }
    // Capped as a double, before the cast can overflow. Under half a millisecond rounds to 0,
    // which counts as no time.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    return ms >= k_max_ms ? k_max_ms : static_cast<int>(ms);
}

std::string format(int ms) {
    if (ms < 0) {
        ms = 0;
    }
    // Cuts rather than rounds: 83456 ms is 834 tenths, shown as "1:23.4".
    const int tenths = ms / 100;
    const int minutes = tenths / 600;
    const int seconds = (tenths / 10) % 60;
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds) + "." +
           std::to_string(tenths % 10);
}

RunRecord record_completion(const PlayTwin& twin, int level, float seconds) {
    RunRecord run;
    run.time_ms = to_ms(seconds);
    // Read before the key is overwritten below, so the caller gets the old best.
    run.previous_ms = best_ms(twin, level);
    const keys::IntKey* key = key_for(twin, level);
    if (!key || run.time_ms == 0) {
        return run;
    }
    // Equalling the old best is not a new one.
    run.new_best = run.previous_ms == 0 || run.time_ms < run.previous_ms;
    if (run.new_best) {
        keys::set(*key, run.time_ms);
    }
    // Written for slower runs too; the early return above leaves the previous run's values.
    keys::set(run_keys::LastRunLevel, std::string(twin.template_prefix) + std::to_string(level));
    keys::set(run_keys::LastRunTime, run.time_ms);
    keys::set(run_keys::LastRunNewBest, run.new_best ? 1 : 0);
    return run;
}

}  // namespace game::best_times
