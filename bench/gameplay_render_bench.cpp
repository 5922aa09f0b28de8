// A steady frame of the real gameplay scenes in the window at 1280 x 720 on
// the software renderer: the last (busiest) level of each set with a
// six-wheeler at the start line, waited for until the driver has drawn it.
// These scenes hold whole forests and courses, so where the test scenes are
// bound by pixels these are bound by vertices, which llvmpipe works through
// on one thread.
// Counters: frame_ms; cpu_ms, the process's CPU time per frame over all
// threads (the driver's raster threads included), which a busy machine
// inflates far less than wall time; main_cpu_ms, the window thread's share
// of it (the game, submission and the driver's vertex work); draw_calls;
// triangles, over every pass; reference_ms and frame_per_reference as in
// render_bench. The NoShadows, Scale75, Scale50 and Cheapest runs are the
// settings' VIDEO choices.
#include <benchmark/benchmark.h>

#include <string>

#include "app/window/windowed_game.h"
#include "bench_main.h"
#include "engine/frame/engine.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/scene_manager.h"
#include "window_bench_support.h"

namespace {

constexpr int k_warm_up_frames = 60;

using Quality = engine::GlRenderer::Quality;

// What the settings' VIDEO page chooses.
struct Picture {
    Quality quality = Quality::full;
    bool shadows = true;
    float render_scale = 1.0f;
};

void BM_GameplayFrame(benchmark::State& state, const char* scene, Picture picture) {
    std::string error;
    auto game = bench::start_window(1280, 720, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    game->renderer().set_quality(picture.quality);
    game->renderer().set_shadows(picture.shadows);
    game->renderer().set_render_scale(picture.render_scale);
    engine::Engine& eng = game->engine();
    bench::choose_busiest_level(eng);
    if (!eng.scenes().load_now(scene)) {
        state.SkipWithError("the scene is not in this build");
        return;
    }
    bench::ReferencePass reference;
    for (int i = 0; i < k_warm_up_frames; ++i) {
        game->step(1.0 / 60.0);
        reference.draw(game->renderer());
    }
    double frame_seconds = 0.0;
    double cpu_seconds = 0.0;
    double main_cpu_seconds = 0.0;
    double reference_seconds = 0.0;
    double draw_calls = 0.0;
    double triangles = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        const double cpu0 = bench::process_cpu_seconds();
        const double main0 = bench::thread_cpu_seconds();
        const auto started = bench::clock_type::now();
        game->step(1.0 / 60.0);
        bench::finish_gpu();
        const double frame = bench::seconds_since(started);
        cpu_seconds += bench::process_cpu_seconds() - cpu0;
        main_cpu_seconds += bench::thread_cpu_seconds() - main0;
        state.SetIterationTime(frame);
        frame_seconds += frame;
        const auto& stats = game->renderer().stats();
        draw_calls += stats.draw_calls;
        triangles += static_cast<double>(stats.triangles);
        reference_seconds += reference.draw(game->renderer());
        frames += 1.0;
    }
    const double n = frames > 0.0 ? frames : 1.0;
    state.counters["frame_ms"] = frame_seconds / n * 1e3;
    state.counters["cpu_ms"] = cpu_seconds / n * 1e3;
    state.counters["main_cpu_ms"] = main_cpu_seconds / n * 1e3;
    state.counters["draw_calls"] = draw_calls / n;
    state.counters["triangles"] = triangles / n;
    state.counters["reference_ms"] = reference_seconds / n * 1e3;
    state.counters["frame_per_reference"] =
        reference_seconds > 0.0 ? frame_seconds / reference_seconds : 0.0;
}
// A fixed count: the level's clock runs, and a long run would reach its
// time limit and leave for the results screen.
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNight, "GamePlayNight", Picture{})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlaySnow, "GamePlaySnow", Picture{})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNightFast, "GamePlayNight", Picture{Quality::fast})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlaySnowFast, "GamePlaySnow", Picture{Quality::fast})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
// The VIDEO page's other choices, one at a time, then all the cheap ones.
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNightNoShadows, "GamePlayNight",
                  Picture{Quality::full, false})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNightScale75, "GamePlayNight",
                  Picture{Quality::full, true, 0.75f})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNightScale50, "GamePlayNight",
                  Picture{Quality::full, true, 0.5f})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_GameplayFrame, GamePlayNightCheapest, "GamePlayNight",
                  Picture{Quality::fast, false, 0.5f})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);

// Every level of one set in the one window, a short steady stretch each
// beside the reference quad: the worst frame_per_reference of the set and
// its level, and the worst main-thread-and-driver CPU per frame.
constexpr int k_sweep_warm_up_frames = 20;
constexpr int k_sweep_frames = 20;

void BM_GameplayFrameEveryLevel(benchmark::State& state, const char* scene, const char* key,
                                Quality quality) {
    std::string error;
    auto game = bench::start_window(1280, 720, error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    game->renderer().set_quality(quality);
    engine::Engine& eng = game->engine();
    bench::choose_busiest_level(eng);
    bench::ReferencePass reference;
    double worst_ratio = 0.0;
    double worst_cpu_ms = 0.0;
    int worst_level = 0;
    int worst_cpu_level = 0;
    for (auto _ : state) {
        for (int level = 1; level <= 20; ++level) {
            eng.store()->set_int(key, level);
            if (!eng.scenes().load_now(scene)) {
                state.SkipWithError("the scene is not in this build");
                return;
            }
            for (int i = 0; i < k_sweep_warm_up_frames; ++i) {
                game->step(1.0 / 60.0);
                reference.draw(game->renderer());
            }
            double frame_seconds = 0.0;
            double cpu_seconds = 0.0;
            double reference_seconds = 0.0;
            for (int i = 0; i < k_sweep_frames; ++i) {
                const double cpu0 = bench::process_cpu_seconds();
                const auto started = bench::clock_type::now();
                game->step(1.0 / 60.0);
                bench::finish_gpu();
                frame_seconds += bench::seconds_since(started);
                cpu_seconds += bench::process_cpu_seconds() - cpu0;
                reference_seconds += reference.draw(game->renderer());
            }
            const double ratio = reference_seconds > 0.0 ? frame_seconds / reference_seconds : 0.0;
            if (ratio > worst_ratio) {
                worst_ratio = ratio;
                worst_level = level;
            }
            const double cpu_ms = cpu_seconds / k_sweep_frames * 1e3;
            if (cpu_ms > worst_cpu_ms) {
                worst_cpu_ms = cpu_ms;
                worst_cpu_level = level;
            }
        }
    }
    state.counters["worst_frame_per_reference"] = worst_ratio;
    state.counters["worst_level"] = worst_level;
    state.counters["worst_cpu_ms"] = worst_cpu_ms;
    state.counters["worst_cpu_level"] = worst_cpu_level;
}
BENCHMARK_CAPTURE(BM_GameplayFrameEveryLevel, Night, "GamePlayNight", "Level", Quality::full)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_GameplayFrameEveryLevel, Snow, "GamePlaySnow", "Levelsnow", Quality::full)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_GameplayFrameEveryLevel, NightFast, "GamePlayNight", "Level", Quality::fast)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_GameplayFrameEveryLevel, SnowFast, "GamePlaySnow", "Levelsnow", Quality::fast)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
