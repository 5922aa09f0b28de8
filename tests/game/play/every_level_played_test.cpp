// Every level of both sets driven by the autopilot inside the real gameplay
// scene from GO: the countdown, the clock, the wreck watch and the crash barrels leave a good run
// alone, and the finish line leads to the mode's results as a completion.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "engine/core/world.h"
#include "game/play/level_clock.h"
#include "game/play/start_countdown.h"

namespace {

// Plays each level of the night and snow sets from loading to the results screen, with one row of
// store keys and scene names per set. The level and vehicle keys are stored before the gameplay
// scene loads, one frame runs, and only then does the autopilot take over. Frames are stepped
// until the scene changes or the level's time runs out, and the stored outcome and time are
// compared with the drive.
struct Mode {
    content::CourseSet set;
    const char* scene;
    const char* level_key;
    const char* outcome_key;
    const char* complete;
    const char* results;
};

TEST(EveryLevelPlayed, TheAutopilotFinishesEachLevelInTheGameplayScene) {
    for (const Mode& m : {Mode{content::CourseSet::night, "GamePlayNight", "Level", "GameOver",
                               "LevelComplete", "Game Over"},
                          Mode{content::CourseSet::snow, "GamePlaySnow", "Levelsnow",
                               "GameOversnow", "LevelCompletesnow", "Game Over Snow"}}) {
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            const std::string name = content::level_template_name(m.set, n);
            SCOPED_TRACE(name);
            app::Session session(app::Session::Config{});
            session.store().set_int(m.level_key, n);
            session.store().set_int("Vehicle", 1);
            ASSERT_TRUE(session.engine().scenes().load_now(m.scene));
            session.engine().run_frame(1.0 / 60.0);
            // The pilot takes the wheel at GO, as a player would; the level
            // clock starts there too.
            auto* countdown = session.engine().world().find_component<game::StartCountdown>();
            ASSERT_NE(countdown, nullptr);
            for (int f = 0; f < 60 * 4 && !countdown->started(); ++f) {
                session.engine().run_frame(1.0 / 60.0);
            }
            ASSERT_TRUE(countdown->started());
            ASSERT_NE(content::engage_autopilot(session.engine().world(), m.set, n), nullptr);
            const auto record = content::load_level_record(m.set, n);
            ASSERT_TRUE(record.has_value());
            const int frames = static_cast<int>(record->level_time * 60.0f) + 120;
            float driven = 0.0f;
            for (int f = 0; f < frames && session.engine().scenes().active_scene_name() == m.scene;
                 ++f) {
                if (auto* clock = session.engine().world().find_component<game::LevelClock>()) {
                    driven = clock->elapsed;
                }
                session.engine().run_frame(1.0 / 60.0);
            }
            EXPECT_EQ(session.engine().scenes().active_scene_name(), m.results);
            EXPECT_EQ(session.store().get_string(m.outcome_key), m.complete)
                << "after " << driven << " s of " << record->level_time;
            EXPECT_EQ(session.store().get_int("Time"), static_cast<int>(driven));
        }
    }
}

}  // namespace
