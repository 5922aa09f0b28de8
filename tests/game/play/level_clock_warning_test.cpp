// The level clock in the real gameplay scene: it waits for GO, then turns
// red for the last seconds of the limit.
#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/play/level_clock.h"
#include "game/play/start_countdown.h"

namespace {

TEST(LevelClockWarning, TheClockWaitsForGoAndTurnsRedForTheLastTenSeconds) {
    app::Session session(app::Session::Config{});
    session.store().set_int("Level", 2);
    session.store().set_int("Vehicle", 1);
    ASSERT_TRUE(session.engine().scenes().load_now("GamePlayNight"));
    session.engine().run_frame(1.0 / 60.0);
    auto* clock = session.engine().world().find_component<game::LevelClock>();
    auto* countdown = session.engine().world().find_component<game::StartCountdown>();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(countdown, nullptr);
    ASSERT_GT(clock->timeLimit, 10.0f);
    int frames = 1;
    for (; frames < 60 * 4 && !countdown->started(); ++frames) {
        EXPECT_EQ(clock->elapsed, 0.0f);
        session.engine().run_frame(1.0 / 60.0);
    }
    // GO comes after the whole countdown, not a frame sooner.
    EXPECT_GE(frames, static_cast<int>(game::StartCountdown::k_longest * 60.0f) - 1);
    ASSERT_TRUE(countdown->started());

    engine::Text* text = clock->clockText.get();
    ASSERT_NE(text, nullptr);
    struct Case {
        float left;  // seconds of the limit left
        bool red;
    };
    for (const Case& c : {Case{10.5f, false}, Case{9.5f, true}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.left);
        clock->elapsed = clock->timeLimit - c.left;
        session.engine().run_frame(1.0 / 60.0);
        EXPECT_EQ(text->color == clock->warningColor, c.red);
        EXPECT_EQ(text->color == clock->clockColor, !c.red);
    }
}

}  // namespace
