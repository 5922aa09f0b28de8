// One physics step of TestTrack with the truck driving circles: time per
// step (one frame of 0.02 s holds exactly one fixed step), the ratio of the
// whole frame (engine, behaviours, physics) to Bullet's own work for the same
// world, and heap allocations per steady frame, which must be 0. Bullet's
// allocations are counted too: its pooled allocator takes new blocks from
// the global operator new, which this counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "alloc_counter.h"
#include "bench_main.h"
#include "content/dev/test_track_layout.h"
#include "engine/frame/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/store/memory_store.h"
#include "engine/time/time.h"

namespace {

constexpr double k_step = engine::Time::k_fixed_step;
constexpr int k_warm_up_frames = 300;  // the truck is rolling, the crates have settled
constexpr int k_ratio_rounds = 20;
constexpr int k_ratio_steps_per_round = 25;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_TestTrackPhysicsStep(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Engine::Config config;
    config.store = &store;
    config.scenes = &bench::game_parts().scenes;
    config.resources = &bench::game_parts().templates;
    config.classes = &bench::game_parts().classes;
    engine::Engine eng(config);
    // A headless frame, as the scenario runner and the autopilot run it:
    // nothing draws, so what only a picture shows waits until looked at.
    eng.world().set_drawn(false);
    engine::PhysicsWorld physics;
    const engine::Attachment stepped = eng.add_system(&physics);
    const engine::Attachment told = eng.scenes().add_listener(&physics);
    if (!eng.scenes().load_now(content::test_track::k_scene_name)) {
        state.SkipWithError("no TestTrack scene");
        return;
    }
    // A steady left-hand circle on the flat, clear of the ramp and the bumps.
    eng.input().set_axis("Vertical", 0.5f);
    eng.input().set_axis("Horizontal", -0.3f);
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_step);
    }

    const std::size_t before = bench::g_allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        eng.run_frame(k_step);
        ++frames;
    }
    const std::size_t allocations = bench::g_allocations.load() - before;

    // Whole frames against Bullet's bare steps of the same world, in
    // alternating rounds so drift in the machine's speed hits both alike.
    double frame_time = 0.0;
    double bullet_time = 0.0;
    for (int round = 0; round < k_ratio_rounds; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < k_ratio_steps_per_round; ++i) {
            eng.run_frame(k_step);
        }
        frame_time += seconds_since(t0);
        t0 = Clock::now();
        for (int i = 0; i < k_ratio_steps_per_round; ++i) {
            physics.bare_bullet_step(k_step);
        }
        bullet_time += seconds_since(t0);
    }
    state.counters["frame_to_bullet_ratio"] = bullet_time > 0.0 ? frame_time / bullet_time : 0.0;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["bullet_step_us"] =
        bullet_time * 1e6 / static_cast<double>(k_ratio_rounds * k_ratio_steps_per_round);
}
BENCHMARK(BM_TestTrackPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
