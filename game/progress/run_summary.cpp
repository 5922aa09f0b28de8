/*
 * Hides the run row and both best-time labels first, so each early return leaves them hidden, then
 * reads the last run's record and shows it only if it belongs to this screen. The level number
 * comes from the twin's key and picks both the record to match and the medal times to judge by.
 * Everything happens once, in start(), so a record written later is not picked up.
 */
#include "game/progress/run_summary.h"

#include <string>

#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "game/core/progress_keys.h"
#include "game/progress/best_times.h"
#include "game/progress/run_keys.h"

namespace game {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->set_active(shown);
    }
}

void set_text(const engine::Ref<engine::GameObject>& object, std::string text) {
    if (engine::GameObject* o = object.get()) {
        if (auto* t = o->get_component<engine::Text>()) {
            t->text = std::move(text);
        }
    }
}

}  // namespace

void RunSummary::start() {
    show(runRow, false);
    show(newBestTxt, false);
    show(bestTxt, false);
    ResultsScreen* s = screen.get();
    if (!s) {
        return;
    }
    const PlayTwin& twin = s->twin();
    const int level = keys::get(twin.level_key);
    const std::string level_name = std::string(twin.template_prefix) + std::to_string(level);
    const int run_ms = keys::get(run_keys::LastRunTime);
    // The level is compared by its full name, prefix plus number, so level 3 of one mode does not
    // match level 3 of a mode with another prefix.
    if (keys::get(twin.outcome_key) != twin.complete ||
        keys::get(run_keys::LastRunLevel) != level_name || run_ms <= 0) {
        return;
    }
    // Level 1 reads element 0; with 10 entries, level 0 or 11 gets a default MedalTimes instead of
    // an out-of-range read.
    const MedalTimes times = level >= 1 && level <= static_cast<int>(medals.size())
                                 ? medals[static_cast<std::size_t>(level - 1)]
                                 : MedalTimes{};
    const Medal won = times.medal_for(run_ms);
    medal = static_cast<int>(won);
    set_text(runTxt, best_times::format(run_ms));
    set_text(medalTxt, medal_name(won));
    show(runRow, true);
    if (keys::get(run_keys::LastRunNewBest) == 1) {
        show(newBestTxt, true);
    } else if (const int best = best_times::best_ms(twin, level); best > 0) {
        set_text(bestTxt, "Best " + best_times::format(best));
        show(bestTxt, true);
    }
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<RunSummary>& r) {
    r.field("screen", &RunSummary::screen);
    r.field("runRow", &RunSummary::runRow);
    r.field("runTxt", &RunSummary::runTxt);
    r.field("medalTxt", &RunSummary::medalTxt);
    r.field("newBestTxt", &RunSummary::newBestTxt);
    r.field("bestTxt", &RunSummary::bestTxt);
    r.field("medal", &RunSummary::medal);
}

}  // namespace game
