// The results card's buttons as the player sees them: one row centred on
// the card, whichever buttons the outcome offers, with no hole where NEXT
// would stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

TEST(ResultsLayout, TheShownButtonsStandInOneRowCentredOnTheCard) {
    struct Case {
        const char* scene;
        const char* outcome_key;
        const char* outcome;
        int level;
        std::vector<std::string> row;  // left to right
    };
    // The outcome alone does not decide the row: the first two cases differ only in the level, and
    // a completion of level 20 shows no NextButton where level 4 does.
    const Case cases[] = {
        {"Game Over",
         "GameOver",
         "LevelComplete",
         4,
         {"RestartButton", "MenuButton", "NextButton"}},
        {"Game Over", "GameOver", "LevelComplete", 20, {"RestartButton", "MenuButton"}},
        {"Game Over", "GameOver", "Crash", 4, {"RestartButton", "MenuButton"}},
        {"Game Over", "GameOver", "TimeUp", 4, {"RestartButton", "MenuButton"}},
        {"Game Over Snow",
         "GameOversnow",
         "LevelCompletesnow",
         7,
         {"RestartButton", "MenuButton", "NextButton"}},
        {"Game Over Snow", "GameOversnow", "Crashsnow", 7, {"RestartButton", "MenuButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.outcome + " " + std::to_string(c.level));
        app::Session session(app::Session::Config{});
        // Both modes get the same level, so a case need not say which key its scene reads.
        session.store().set_int("Level", c.level);
        session.store().set_int("Levelsnow", c.level);
        session.store().set_string(c.outcome_key, c.outcome);
        ASSERT_TRUE(session.engine().scenes().load_now(c.scene));
        // The positions are read only after a frame has run on the loaded scene.
        session.engine().run_frame(1.0 / 60.0);
        engine::World& world = session.engine().world();
        const engine::GameObject* card = world.find("Card");
        ASSERT_NE(card, nullptr);
        const engine::Rect box = card->get_component<engine::Image>()->rect;

        std::vector<const engine::Button*> shown;
        for (const char* name : {"RestartButton", "MenuButton", "NextButton"}) {
            if (const engine::GameObject* o = world.find(name)) {  // shown ones only
                shown.push_back(o->get_component<engine::Button>());
            }
        }
        // The order comes from the left edges on screen, not from the list of names above, so the
        // comparison with the expected row checks which buttons are shown and where they stand in
        // one go.
        std::sort(shown.begin(), shown.end(),
                  [](const auto* a, const auto* b) { return a->rect.x < b->rect.x; });
        std::vector<std::string> names;
        for (const engine::Button* b : shown) {
            names.push_back(b->game_object().name());
            // The caption goes where its button goes.
            const engine::Text* caption =
                b->game_object().get_component_in_children<engine::Text>(true);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->rect.x, b->rect.x) << names.back();
        }
        // This has to stop the test on a mismatch: every expected row has at least two names, so
        // past this point front() and back() have a button to return.
        ASSERT_EQ(names, c.row);
        const float left = shown.front()->rect.x;
        const float right = shown.back()->rect.x + shown.back()->rect.width;
        // The middle of the row is taken from its outer edges: a row from 100 to 500 has its
        // middle at 300, which must be the card's middle within half a unit.
        EXPECT_NEAR((left + right) / 2.0f, box.x + box.width / 2.0f, 0.5f);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            // The gap runs from the right edge of one button to the left edge of the next. A hole
            // left for a missing button of width w would measure 40 + w + 40 and fail.
            const float gap = shown[i]->rect.x - (shown[i - 1]->rect.x + shown[i - 1]->rect.width);
            EXPECT_NEAR(gap, 40.0f, 0.5f) << "between " << names[i - 1] << " and " << names[i];
        }
        // A centred, evenly spaced row could still be wider than the card, so both ends are
        // checked as well.
        EXPECT_GE(left, box.x);
        EXPECT_LE(right, box.x + box.width);
    }
}

}  // namespace
