// The headless game as the scenario runner and the autopilot run it (every
// session plug-in attached, 1/60 s frames):
// - TestTrack with the truck driving circles: frames per wall second;
// - all forty levels driven by the autopilot from the start to the finish
//   line: game seconds per wall second over the whole set, and how many
//   levels were finished;
// - heap allocations per steady frame in the menus, a level and the results
//   scene, which must all be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "app/session.h"
#include "bench_main.h"
#include "content/dev/test_track_layout.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "game/core/scene_names.h"
#include "game/vehicle/autopilot.h"

namespace {

constexpr double k_frame = 1.0 / 60.0;
// Starts have run, sequences loop, pools and lists have their size, the
// truck rolls.
constexpr int k_warm_up_frames = 300;
constexpr int k_counted_frames = 600;
// The longest level of each set: the autopilot is still on its way when
// the count ends, so the count holds no scene change.
constexpr int k_driven_level = 20;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_HeadlessTestTrackFrames(benchmark::State& state) {
    app::Session session(app::Session::Config{});
    engine::Engine& eng = session.engine();
    if (!eng.scenes().load_now(content::test_track::k_scene_name)) {
        state.SkipWithError("no TestTrack scene");
        return;
    }
    // A steady left-hand circle on the flat, clear of the ramp and the bumps.
    eng.input().set_axis("Vertical", 0.5f);
    eng.input().set_axis("Horizontal", -0.3f);
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_frame);
    }
    double wall = 0.0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        eng.run_frame(k_frame);
        wall += seconds_since(t0);
        ++frames;
    }
    state.counters["frames_per_wall_second"] =
        wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
}
BENCHMARK(BM_HeadlessTestTrackFrames)->Unit(benchmark::kMicrosecond);

// Each level from its start until the vehicle crosses the finish line (or
// its time limit runs out), in a fresh session, as the autopilot test
// drives them; only the frames are timed, not the building.
void BM_AutopilotAllLevels(benchmark::State& state) {
    double game_seconds = 0.0;
    double wall = 0.0;
    int finished = 0;
    for (auto _ : state) {
        for (content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
            for (int n = 1; n <= content::k_levels_per_set; ++n) {
                const auto record = content::load_level_record(set, n);
                if (!record) {
                    state.SkipWithError("a level file does not load");
                    return;
                }
                app::Session session(app::Session::Config{});
                engine::World& world = session.engine().world();
                const content::LevelDrive d =
                    content::build_level_drive(world, set, n, content::k_vehicles[0].template_name);
                game::Autopilot* pilot = content::engage_autopilot(world, set, n);
                if (!d.vehicle || !pilot) {
                    state.SkipWithError("a level did not build");
                    return;
                }
                const double limit = record->level_time > 0 ? record->level_time : 600.0;
                const int frames = static_cast<int>(limit * 60.0) + 1;
                const double game_start = session.engine().time().time;
                const auto t0 = Clock::now();
                for (int f = 0; f < frames && !pilot->CrossedFinish; ++f) {
                    session.engine().run_frame(k_frame);
                }
                wall += seconds_since(t0);
                game_seconds += session.engine().time().time - game_start;
                finished += pilot->CrossedFinish ? 1 : 0;
            }
        }
    }
    state.counters["game_seconds_per_wall_second"] = wall > 0.0 ? game_seconds / wall : 0.0;
    state.counters["game_seconds"] = game_seconds;
    state.counters["levels_finished"] = finished;
}
BENCHMARK(BM_AutopilotAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// Allocations over the counted frames of a scene run headless as the game
// runs it, Bullet's own included (its pooled allocator takes new blocks from
// the counted global operator new); the label names the scene it ended in.
void steady_allocations(benchmark::State& state, std::string_view scene,
                        const content::CourseSet* driven = nullptr) {
    app::Session session(app::Session::Config{});
    engine::Engine& eng = session.engine();
    // A player who has picked a vehicle and chosen the last level.
    session.store().set_int("Vehicle", 1);
    session.store().set_int("Level", k_driven_level);
    session.store().set_int("Levelsnow", k_driven_level);
    if (!eng.scenes().load_now(std::string(scene))) {
        state.SkipWithError("the scene is not in this build");
        return;
    }
    // In a level the autopilot drives (its course, checkpoints, contacts and
    // clock all busy).
    // The gameplay scene brings the chosen vehicle out in its first frame.
    eng.run_frame(k_frame);
    if (driven && !content::engage_autopilot(eng.world(), *driven, k_driven_level)) {
        state.SkipWithError("no autopilot for the level");
        return;
    }
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_frame);
    }
    std::size_t allocations = 0;
    std::size_t frames = 0;
    std::size_t suspended = 0;
    const double game_start = eng.time().time;
    for (auto _ : state) {
        const std::size_t before = bench::g_allocations.load();
        for (int i = 0; i < k_counted_frames; ++i) {
            eng.run_frame(k_frame);
            suspended += eng.suspended() ? 1u : 0u;
        }
        allocations += bench::g_allocations.load() - before;
        frames += static_cast<std::size_t>(k_counted_frames);
    }
    // A frame behind a full-screen ad runs nothing of the game: these say
    // how much of the count was the game itself.
    state.counters["suspended_frames"] = static_cast<double>(suspended);
    state.counters["game_seconds"] = eng.time().time - game_start;
    state.SetLabel("ended in " + eng.scenes().active_scene_name());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames_counted"] = static_cast<double>(frames);
}

void BM_SteadyAllocsMainMenu(benchmark::State& state) {
    steady_allocations(state, game::scenes::Mainmenu);
}
void BM_SteadyAllocsLevelSelection(benchmark::State& state) {
    steady_allocations(state, game::scenes::NightMod);
}
void BM_SteadyAllocsLevel(benchmark::State& state) {
    const content::CourseSet night = content::CourseSet::night;
    steady_allocations(state, game::scenes::GamePlayNight, &night);
}
void BM_SteadyAllocsSnowLevel(benchmark::State& state) {
    const content::CourseSet snow = content::CourseSet::snow;
    steady_allocations(state, game::scenes::GamePlaySnow, &snow);
}
void BM_SteadyAllocsResults(benchmark::State& state) {
    steady_allocations(state, game::scenes::GameOver);
}
BENCHMARK(BM_SteadyAllocsMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyAllocsLevelSelection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyAllocsLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyAllocsSnowLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyAllocsResults)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
