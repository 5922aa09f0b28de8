// The frame's timing rules, one row each: how much game time a frame
// counts, how many fixed steps it runs, and when a sequence's wait ends.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

// Stands in for a full-screen ad: the game is suspended while it is up.
class FakeAd final : public engine::EngineSystem {
  public:
    bool suspends_game() const override { return up; }
    bool up = false;
};

struct FixedCounter : engine::Behaviour {
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::fixed_update; }
    void fixed_update() override { ++steps; }
    int steps = 0;
};

struct Frame {
    double real_dt;
    bool ad_up = false;
};

struct Row {
    const char* rule;
    double time_scale;
    std::vector<Frame> frames;
    double game_time;  // after every frame
    int fixed_steps;
    double last_delta;
};

class FrameRules : public test::EngineFixture {};

TEST_F(FrameRules, GameTimeAndFixedStepsFollowTheRealFrameTime) {
    constexpr double k_frame = 1.0 / 60.0;
    const std::vector<Row> rows = {
        {"uneven real frame times each count in full",
         1.0,
         {{0.013}, {0.051}, {0.007}, {0.033}},
         0.104,
         5,
         0.033},
        {"a stall counts as at most a third of a second",
         1.0,
         {{0.01}, {2.0}},
         0.01 + 1.0 / 3.0,
         17,
         1.0 / 3.0},
        {"the time scale scales game time and steps",
         0.5,
         {{0.02}, {0.02}, {0.02}, {0.02}},
         0.04,
         2,
         0.01},
        {"a long ad passes no game time; the frame after counts one ordinary frame",
         1.0,
         {{k_frame}, {5.0, true}, {5.0, true}, {5.0, true}, {5.0}},
         2 * k_frame,
         1,
         k_frame},
        {"nothing at time scale 0", 0.0, {{0.02}, {0.5}}, 0.0, 0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        make_engine({});
        FakeAd ad;
        attach(ad);
        auto& counter = world().create("Counter").add_component<FixedCounter>();
        eng->time().time_scale = row.time_scale;
        for (const Frame& f : row.frames) {
            ad.up = f.ad_up;
            eng->run_frame(f.real_dt);
            EXPECT_EQ(eng->suspended(), f.ad_up);
        }
        EXPECT_NEAR(eng->time().time, row.game_time, 1e-9);
        EXPECT_EQ(counter.steps, row.fixed_steps);
        EXPECT_NEAR(eng->time().delta, row.last_delta, 1e-9);
        drop_engine();
    }
}

// Where a next_frame() wait begins decides nothing: it ends in the next
// frame's resume phase, never in the frame it began in, even when that
// frame's resume phase is still to come.
class Waiter : public engine::Behaviour {
  public:
    enum class From { start, fixed_update, update, late_update };
    From from = From::update;
    std::uint64_t begun = 0;
    std::uint64_t resumed = 0;

    void start() override { maybe_begin(From::start); }
    static constexpr engine::FramePhase frame_phases() {
        return engine::FramePhase::fixed_update | engine::FramePhase::update |
               engine::FramePhase::late_update;
    }
    void fixed_update() override { maybe_begin(From::fixed_update); }
    void update() override { maybe_begin(From::update); }
    void late_update() override { maybe_begin(From::late_update); }

  private:
    void maybe_begin(From where) {
        if (where == from && begun == 0) {
            begun = engine::time().frame_count;
            start_sequence(wait_a_frame());
        }
    }
    engine::Sequence wait_a_frame() {
        co_await engine::next_frame();
        resumed = engine::time().frame_count;
    }
};

TEST_F(FrameRules, ANextFrameWaitEndsInTheFrameAfterTheOneItBeganIn) {
    const std::vector<std::pair<const char*, Waiter::From>> rows = {
        {"start()", Waiter::From::start},
        {"fixed_update()", Waiter::From::fixed_update},
        {"update()", Waiter::From::update},
        {"late_update()", Waiter::From::late_update},
    };
    for (const auto& [where, from] : rows) {
        SCOPED_TRACE(where);
        auto& w = world().create(where).add_component<Waiter>();
        w.from = from;
        frames(4, 0.02);  // one fixed step a frame
        ASSERT_NE(w.begun, 0u);
        EXPECT_EQ(w.resumed, w.begun + 1);
    }
}

}  // namespace
