// Once a scene runs, a frame allocates nothing. Its own executable: the
// counting allocator replaces the global operator new for the whole
// program, so it must not reach the other tests.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench/alloc_counter.h"
#include "content/dev/test_track_layout.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "support/game_parts.h"

namespace {

constexpr double k_frame = 1.0 / 60.0;
// Long enough for starts to run, sequences to reach their loop, pools and
// lists to reach their size, and the truck to settle and roll.
constexpr int k_warm_up_frames = 240;
constexpr int k_counted_frames = 120;

class SteadyFrame : public ::testing::TestWithParam<std::string> {
  protected:
    // Allocations over the counted frames of the scene, run headless as the
    // game runs it (every session plug-in attached).
    std::size_t allocations_in(const std::string& scene, bool drive) {
        app::Session session(app::Session::Config{});
        engine::Engine& eng = session.engine();
        EXPECT_TRUE(eng.scenes().load_now(scene));
        if (drive) {
            // A steady left-hand circle: wheels, contacts and the camera all busy.
            eng.input().set_axis("Vertical", 0.6f);
            eng.input().set_axis("Horizontal", -0.3f);
        }
        for (int i = 0; i < k_warm_up_frames; ++i) {
            eng.run_frame(k_frame);
        }
        const std::size_t before = bench::g_allocations.load();
        for (int i = 0; i < k_counted_frames; ++i) {
            eng.run_frame(k_frame);
        }
        return bench::g_allocations.load() - before;
    }
};

TEST_P(SteadyFrame, AllocatesNothing) {
    const std::string& scene = GetParam();
    const bool drive = scene == content::test_track::k_scene_name;
    EXPECT_EQ(allocations_in(scene, drive), 0u)
        << "heap allocations in " << k_counted_frames << " steady frames of " << scene;
}

// The counter itself: a frame that does allocate is seen, so a 0 above is
// a real 0.
TEST(SteadyFrameCounter, SeesAnAllocationInAFrame) {
    struct Allocating : engine::Behaviour {
        static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
        void update() override { kept.push_back(std::make_unique<int>(1)); }
        std::vector<std::unique_ptr<int>> kept;
    };
    app::Session session(app::Session::Config{});
    engine::Engine& eng = session.engine();
    eng.world().create("Allocating").add_component<Allocating>();
    eng.run_frame(k_frame);
    const std::size_t before = bench::g_allocations.load();
    eng.run_frame(k_frame);
    EXPECT_GE(bench::g_allocations.load() - before, 1u);
}

// Every scene of the build, as the catalogue holds them.
std::vector<std::string> every_scene() {
    std::vector<std::string> out;
    for (const engine::SceneEntry& e : test::game().scenes.entries()) {
        out.push_back(e.name);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SteadyFrame, ::testing::ValuesIn(every_scene()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string name;
                             for (const char c : p.param) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
