// The headless frame in the gameplay scenes the player drives: every one of
// the forty levels, in "GamePlayNight" or "GamePlaySnow" with the whole
// session (garage, HUD, clock, every plug-in), the autopilot at the wheel.
// For each level:
// - the whole frame (0.02 s, one fixed step each) against Bullet's bare
//   step of the same world, in alternating rounds;
// - frames per second of the main thread's processor time at 1/60 s, as
//   the scenario runner steps.
// The sweep reports the worst level of each figure (and its number) and
// the figures of the heaviest one. A level that leaves its scene while
// measured (finished, failed) is counted in `levels_left_early`.
//
// GM_BENCH_LEVEL=N measures one level only (night 1-20, snow 101-120), as
// a profiler wants it. The frames and the bare steps run in functions of
// their own (`run_frames`, `run_bare_steps`; the warm-up and the counted
// frames do not use them), so that under `valgrind --tool=callgrind` their
// inclusive instruction counts give the same ratio free of the machine's
// load: both run the same number of steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/session.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/physics/physics_world.h"
#include "game/core/scene_names.h"

namespace {

constexpr double k_step = 0.02;
constexpr double k_frame = 1.0 / 60.0;
constexpr int k_warm_up_frames = 60;  // starts done, pools sized, the vehicle rolling
constexpr int k_ratio_rounds = 10;
constexpr int k_ratio_steps_per_round = 20;
constexpr int k_counted_frames = 300;

// The main thread's processor time, not wall time: the headless game runs
// on that one thread, and on a shared machine wall time mostly measures
// the neighbours.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

[[gnu::noinline]] void run_frames(engine::Engine& eng, int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        eng.run_frame(dt);
    }
}

[[gnu::noinline]] void run_bare_steps(engine::PhysicsWorld& physics, int steps, double dt) {
    for (int i = 0; i < steps; ++i) {
        physics.bare_bullet_step(dt);
    }
}

// The one level GM_BENCH_LEVEL names, or 0 for all of them.
int only_level() {
    const char* v = std::getenv("GM_BENCH_LEVEL");
    return v ? std::atoi(v) : 0;
}

struct LevelFigures {
    double ratio = 0.0;
    double frames_per_second = 0.0;
    double bullet_step_us = 0.0;
    std::size_t behaviours = 0;
    bool stayed = false;
};

LevelFigures measure(content::CourseSet set, int number) {
    LevelFigures out;
    app::Session session(app::Session::Config{});
    engine::Engine& eng = session.engine();
    const bool night = set == content::CourseSet::night;
    session.store().set_int("Vehicle", 1);
    session.store().set_int(night ? "Level" : "Levelsnow", number);
    const std::string scene(night ? game::scenes::GamePlayNight : game::scenes::GamePlaySnow);
    if (!eng.scenes().load_now(scene)) {
        return out;
    }
    eng.run_frame(k_frame);  // the chosen vehicle comes out
    if (!content::engage_autopilot(eng.world(), set, number)) {
        return out;
    }
    engine::PhysicsWorld* physics = nullptr;
    for (engine::EngineSystem* s : eng.systems()) {
        if (auto* p = dynamic_cast<engine::PhysicsWorld*>(s)) {
            physics = p;
        }
    }
    if (!physics) {
        return out;
    }
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_step);
    }
    double frame_time = 0.0;
    double bullet_time = 0.0;
    for (int round = 0; round < k_ratio_rounds; ++round) {
        double t0 = thread_seconds();
        run_frames(eng, k_ratio_steps_per_round, k_step);
        frame_time += thread_seconds() - t0;
        t0 = thread_seconds();
        run_bare_steps(*physics, k_ratio_steps_per_round, k_step);
        bullet_time += thread_seconds() - t0;
    }
    const double t0 = thread_seconds();
    for (int i = 0; i < k_counted_frames; ++i) {
        eng.run_frame(k_frame);
    }
    const double wall = thread_seconds() - t0;
    out.ratio = bullet_time > 0.0 ? frame_time / bullet_time : 0.0;
    out.frames_per_second = wall > 0.0 ? k_counted_frames / wall : 0.0;
    out.bullet_step_us = bullet_time * 1e6 / (k_ratio_rounds * k_ratio_steps_per_round);
    out.behaviours = eng.world().behaviours().size();
    out.stayed = eng.scenes().active_scene_name() == scene;
    return out;
}

void BM_GameplayHeadlessAllLevels(benchmark::State& state) {
    double worst_ratio = 0.0;
    int worst_ratio_level = 0;
    double lowest_fps = 0.0;
    int lowest_fps_level = 0;
    std::size_t most_behaviours = 0;
    double heaviest_ratio = 0.0;
    double heaviest_fps = 0.0;
    int heaviest_level = 0;
    int left_early = 0;
    int measured = 0;
    const int only = only_level();
    for (auto _ : state) {
        for (content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
            for (int n = 1; n <= content::k_levels_per_set; ++n) {
                // Night levels count 1-20, snow levels 101-120.
                const int id = (set == content::CourseSet::night ? 0 : 100) + n;
                if (only != 0 && only != id) {
                    continue;
                }
                const LevelFigures f = measure(set, n);
                if (f.behaviours == 0) {
                    state.SkipWithError("a level did not build");
                    return;
                }
                ++measured;
                left_early += f.stayed ? 0 : 1;
                if (f.ratio > worst_ratio) {
                    worst_ratio = f.ratio;
                    worst_ratio_level = id;
                }
                if (lowest_fps == 0.0 || f.frames_per_second < lowest_fps) {
                    lowest_fps = f.frames_per_second;
                    lowest_fps_level = id;
                }
                if (f.behaviours > most_behaviours) {
                    most_behaviours = f.behaviours;
                    heaviest_ratio = f.ratio;
                    heaviest_fps = f.frames_per_second;
                    heaviest_level = id;
                }
                if (std::getenv("GM_BENCH_VERBOSE")) {
                    std::fprintf(
                        stderr,
                        "level %3d: ratio %.2f, %.0f frames/s, bullet %.1f us, %zu behaviours%s\n",
                        id, f.ratio, f.frames_per_second, f.bullet_step_us, f.behaviours,
                        f.stayed ? "" : " (left its scene)");
                }
            }
        }
    }
    state.counters["worst_frame_to_bullet_ratio"] = worst_ratio;
    state.counters["worst_ratio_level"] = worst_ratio_level;
    state.counters["lowest_frames_per_second"] = lowest_fps;
    state.counters["lowest_fps_level"] = lowest_fps_level;
    state.counters["heaviest_level"] = heaviest_level;
    state.counters["heaviest_behaviours"] = static_cast<double>(most_behaviours);
    state.counters["heaviest_frame_to_bullet_ratio"] = heaviest_ratio;
    state.counters["heaviest_frames_per_second"] = heaviest_fps;
    state.counters["levels_measured"] = measured;
    state.counters["levels_left_early"] = left_early;
}
BENCHMARK(BM_GameplayHeadlessAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
