// Best times and medals: the medal a time earns, the tenth-of-a-second
// display, and which completions count as a new best.
#include <gtest/gtest.h>

#include <memory>

#include "app/session.h"
#include "game/play/play_twin.h"
#include "game/progress/best_times.h"
#include "game/progress/medal_times.h"

namespace {

// Limits are in seconds and times in milliseconds, and each limit is inclusive: 40000 ms still
// earns the 40 s gold, 40001 ms falls to silver. Zero and negative times earn nothing, though they
// are below every limit.
TEST(Medals, ATimeEarnsTheBestMedalItIsWithin) {
    const game::MedalTimes t{40.0f, 50.0f, 60.0f};
    struct Case {
        int ms;
        game::Medal medal;
    };
    const Case cases[] = {
        {1, game::Medal::gold},       {40000, game::Medal::gold},   {40001, game::Medal::silver},
        {50000, game::Medal::silver}, {59999, game::Medal::bronze}, {60000, game::Medal::bronze},
        {60001, game::Medal::none},   {0, game::Medal::none},       {-5, game::Medal::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.medal_for(c.ms), c.medal) << c.ms << " ms";
    }
    EXPECT_EQ(game::MedalTimes{}.medal_for(1000), game::Medal::none) << "a level without medals";
    // 1000 ms is within all three limits here, so only the check on their order can refuse the
    // medal.
    EXPECT_EQ((game::MedalTimes{50.0f, 40.0f, 60.0f}.medal_for(1000)), game::Medal::none)
        << "times out of order are no medals";
}

// 42789 ms shows as 42.7, not 42.8. For 65340 ms, one minute leaves 5340 ms, shown as 05.3.
// Minutes run on past 59, so an hour is 60:00.0.
TEST(BestTimes, TimesShowToTheTenthCutNeverRoundedUp) {
    struct Case {
        int ms;
        const char* text;
    };
    const Case cases[] = {{0, "0:00.0"},     {99, "0:00.0"},      {42789, "0:42.7"},
                          {59999, "0:59.9"}, {60000, "1:00.0"},   {65340, "1:05.3"},
                          {-1, "0:00.0"},    {3600000, "60:00.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::best_times::format(c.ms), c.text) << c.ms;
    }
    // The part below a millisecond is dropped. Negative and NaN times become 0, and huge ones stop
    // at 3600000 ms, one hour.
    EXPECT_EQ(game::best_times::to_ms(42.7894f), 42789);
    EXPECT_EQ(game::best_times::to_ms(-3.0f), 0);
    EXPECT_EQ(game::best_times::to_ms(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(game::best_times::to_ms(1e30f), 3600000);
}

// The steps run in order on one store, so each expected best depends on the steps before it.
TEST(BestTimes, OnlyAFasterRunIsANewBestAndEachSetKeepsItsOwn) {
    app::Session session(app::Session::Config{});
    auto& store = session.store();
    const auto& night = game::k_night_twin;
    struct Step {
        float seconds;
        bool new_best;
        int best_after;
    };
    const Step steps[] = {
        {45.0f, true, 45000},   // the first finish is the first best
        {47.5f, false, 45000},  // slower
        {45.0f, false, 45000},  // a tie is no new best
        {43.25f, true, 43250},  // faster
        {0.0f, false, 43250},   // no time measured: nothing recorded
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        // No store is passed in, yet the result appears in the session's store, so the session has
        // to be alive for these calls.
        const auto run = game::best_times::record_completion(night, 4, s.seconds);
        EXPECT_EQ(run.new_best, s.new_best);
        EXPECT_EQ(store.get_int("BestTime4"), s.best_after);
    }
    EXPECT_EQ(store.get_string("LastRunLevel"), "Level4");
    EXPECT_EQ(store.get_int("LastRunTime"), 43250) << "the last run that had a time";
    EXPECT_FALSE(store.find("BestTimesnow4").has_value()) << "snow keeps its own";
    EXPECT_EQ(game::best_times::best_ms(game::k_snow_twin, 4), 0);
    // Level numbers outside the range, here 0 and 21, give a null key rather than a made-up one.
    EXPECT_EQ(game::best_times::key_for(night, 0), nullptr);
    EXPECT_EQ(game::best_times::key_for(night, 21), nullptr);
    store.set_int("BestTime5", -7);
    EXPECT_EQ(game::best_times::best_ms(night, 5), 0) << "a stored value below 1 is no time";
    // Compared as plain numbers, 50000 would lose to the stored -7. It wins because -7 counts as
    // no best at all.
    EXPECT_TRUE(game::best_times::record_completion(night, 5, 50.0f).new_best);
}

}  // namespace
