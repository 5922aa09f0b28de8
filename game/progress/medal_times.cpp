#include "game/progress/medal_times.h"

#include <cmath>

namespace game {

const char* medal_name(Medal medal) {
    switch (medal) {
        case Medal::gold:
            return "GOLD";
        case Medal::silver:
            return "SILVER";
        case Medal::bronze:
            return "BRONZE";
        case Medal::none:
            break;
    }
    return "";
}

Medal MedalTimes::medal_for(int time_ms) const {
    if (time_ms <= 0 || !valid()) {
        return Medal::none;
    }
    // Compared in whole milliseconds, as the times are stored, so a run shown
    // as 40.000 s earns the 40 s gold.
    const auto limit = [](float seconds) {
        return std::lround(static_cast<double>(seconds) * 1000.0);
    };
    if (time_ms <= limit(gold)) {
        return Medal::gold;
    }
    if (time_ms <= limit(silver)) {
        return Medal::silver;
    }
    if (time_ms <= limit(bronze)) {
        return Medal::bronze;
    }
    return Medal::none;
}

}  // namespace game
