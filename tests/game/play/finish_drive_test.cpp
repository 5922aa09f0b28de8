// The finish line crossed for real, on a level template: the trail jeep's
// colliders report the completion more than once, and the results screen
// is still entered once and pays once.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "game/play/final_game_over.h"
#include "support/log_lines.h"

namespace {

// Drives vehicle 3 through night level 1 with the throttle held, and checks that repeated finish
// reports still give one results screen and one payment. The loop watches the active scene's name
// frame by frame to count entries, and the log and store are read afterwards.
TEST(FinishDrive, SeveralReportsOneResultsScreen) {
    app::Session session(app::Session::Config{});
    session.store().set_int("Level", 1);
    session.store().set_int("Vehicle", 3);
    session.store().set_int("UnlockedLevel", 1);
    session.store().set_int("TotalEarning", 40);
    ASSERT_TRUE(session.engine().scenes().load_now("GamePlayNight"));
    engine::log().clear_capture();
    session.engine().input().set_axis("Vertical", 1.0f);

    int results_entries = 0;
    std::string previous = session.engine().scenes().active_scene_name();
    // 1500 frames at 1/60 s give 25 simulated seconds to reach the line and settle on the results.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        session.engine().run_frame(1.0 / 60.0);
        const std::string& now = session.engine().scenes().active_scene_name();
        if (now != previous && now == "Game Over") {
            ++results_entries;
        }
        previous = now;
    }
    // Without at least two reports, the single entry checked next would prove nothing about
    // duplicates.
    EXPECT_GE(test::count_logged({.text = "enter"}), 2);
    EXPECT_EQ(results_entries, 1);
    EXPECT_EQ(session.engine().scenes().active_scene_name(), "Game Over");
    const auto& classes = session.engine().classes();
    const auto* cls = classes.find("FinalGameOver");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(classes.instances(session.engine().world(), *cls).size(), 1u);
    // 40 saved plus one payment of 150 makes 190; a second payment would give 340.
    EXPECT_EQ(session.store().get_int("TotalEarning"), 190);
    EXPECT_EQ(session.store().get_int("UnlockedLevel"), 2);
}

}  // namespace
