// A whole drive of every level allocates nothing once the level runs: the
// gameplay scene as the player gets it (garage, HUD, clock, every plug-in),
// the autopilot driving from the start line to the finish. A lift's first
// rise, a plate's first press or an imprint's first touch meet pools sized
// at the level's start; only the frame that crosses the finish (it starts
// the results load) is left out of the count.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench/alloc_count.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_allocator.h"
#include "game/core/scene_names.h"
#include "game/vehicle/autopilot.h"

namespace {

constexpr double k_frame = 1.0 / 60.0;
// The vehicle out of the garage, starts run, sequences at their loop.
constexpr int k_warm_up_frames = 120;

// Under the address sanitizer Bullet's pool gives every block to the heap
// and takes it back (so a use after free is still caught): there its
// blocks are left out of the count, which then holds the game's own. Every
// other build counts them too.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_bullet_pooled = false;
#else
constexpr bool k_bullet_pooled = true;
#endif

// Heap allocations so far, less Bullet's where its pool is off.
std::size_t counted_allocations() {
    const std::size_t all = bench::g_allocations.load();
    return k_bullet_pooled ? all : all - engine::BulletAllocator::heap_blocks();
}

struct LevelCase {
    content::CourseSet set;
    int number;
};

class LevelDrive : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelDrive, AllocatesNothingFromStartToFinish) {
    const LevelCase level = GetParam();
    const bool night = level.set == content::CourseSet::night;
    const auto record = content::load_level_record(level.set, level.number);
    ASSERT_TRUE(record);
    app::Session session(app::Session::Config{});
    engine::Engine& eng = session.engine();
    session.store().set_int("Vehicle", 1);
    session.store().set_int(night ? "Level" : "Levelsnow", level.number);
    ASSERT_TRUE(eng.scenes().load_now(
        std::string(night ? game::scenes::GamePlayNight : game::scenes::GamePlaySnow)));
    eng.run_frame(k_frame);  // the chosen vehicle comes out
    game::Autopilot* pilot = content::engage_autopilot(eng.world(), level.set, level.number);
    ASSERT_NE(pilot, nullptr);
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_frame);
    }
    const double limit = record->level_time > 0 ? record->level_time : 600.0;
    const int frames = static_cast<int>(limit * 60.0);
    std::size_t allocations = 0;
    int counted = 0;
    int first_allocating_frame = -1;
    for (int f = 0; f < frames && !pilot->CrossedFinish; ++f) {
        const std::size_t before = counted_allocations();
        eng.run_frame(k_frame);
        if (pilot->CrossedFinish) {
            break;  // the results load begins here
        }
        const std::size_t n = counted_allocations() - before;
        if (n > 0 && first_allocating_frame < 0) {
            first_allocating_frame = f;
        }
        allocations += n;
        ++counted;
    }
    EXPECT_TRUE(pilot->CrossedFinish) << "the autopilot did not finish; the drive is not whole";
    EXPECT_EQ(allocations, 0u) << allocations << " heap allocations in " << counted
                               << " frames; the first in frame " << first_allocating_frame
                               << " after the warm-up (game time "
                               << (k_warm_up_frames + first_allocating_frame) * k_frame << " s)";
}

std::vector<LevelCase> every_level() {
    std::vector<LevelCase> out;
    for (content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            out.push_back({set, n});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrive, ::testing::ValuesIn(every_level()),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                             return std::string(p.param.set == content::CourseSet::night ? "Night"
                                                                                         : "Snow") +
                                    std::to_string(p.param.number);
                         });

}  // namespace
