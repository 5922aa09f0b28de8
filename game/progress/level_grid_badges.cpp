/*
 * Writes the stored best times and the medals they earn onto the level grid. Both on_enable() and
 * start() call refresh(), which reads the chosen set's times again and passes each label's text to
 * mark(); an empty text hides the label.
 */
#include "game/progress/level_grid_badges.h"

#include <string>

#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "game/play/play_twin.h"
#include "game/progress/best_times.h"

namespace game {

namespace {

void mark(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    engine::GameObject* o = object.get();
    if (!o) {
        return;
    }
    if (auto* t = o->get_component<engine::Text>()) {
        t->text = text;
    }
    o->set_active(!text.empty());
}

}  // namespace

void LevelGridBadges::on_enable() {
    refresh();
}

void LevelGridBadges::start() {
    refresh();
}

void LevelGridBadges::refresh() {
    const PlayTwin& twin = snow ? k_snow_twin : k_night_twin;
    finished = 0;
    // Runs to the longer of the two lists, so each use below checks its own list's size.
    for (std::size_t i = 0; i < bestTimes.size() || i < medalMarks.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const int best = best_times::best_ms(twin, level);
        finished += best > 0 ? 1 : 0;
        // A level beyond the medal list gets all-zero times, which are not valid, so its medal
        // text is empty and the mark is hidden.
        const MedalTimes times = i < medals.size() ? medals[i] : MedalTimes{};
        if (i < bestTimes.size()) {
            mark(bestTimes[i], best > 0 ? "\u2713 " + best_times::format(best) : "");
        }
        if (i < medalMarks.size()) {
            mark(medalMarks[i], best > 0 ? medal_name(times.medal_for(best)) : "");
        }
    }
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<LevelGridBadges>& r) {
    r.field("snow", &LevelGridBadges::snow);
    r.field("bestTimes", &LevelGridBadges::bestTimes);
    r.field("medalMarks", &LevelGridBadges::medalMarks);
    r.field("finished", &LevelGridBadges::finished);
}

}  // namespace game
