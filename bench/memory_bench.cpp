// The window's memory while the game waits on the terms dialog: the boot
// scene at 1280 x 720 on the software renderer for 3,000 frames. User
// counters: first_frame_peak_mb (the process's peak RSS once the first
// frame is shown), rss_mb at frames 60 and 600 and at the end, growth_mb
// from frame 60 to the end (must stay under 2 MB: a steady scene holds
// steady memory), growth_after_600_mb the same once the driver's pools have
// reached their size, peak_mb,
// and reference_ms, the lit full-screen quad of window_bench_support.h.
#include <benchmark/benchmark.h>

#include <string>

#include "app/window/windowed_game.h"
#include "bench_main.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_manager.h"
#include "window_bench_support.h"

namespace {

void BM_BootSceneMemory(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string error;
        auto game = bench::start_window(1280, 720, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!game->engine().scenes().load_now(0)) {
            state.SkipWithError("no scene at build index 0");
            return;
        }
        game->step(1.0 / 60.0);
        bench::finish_gpu();
        const double first_peak = bench::peak_rss_mb();
        for (int i = 1; i < 60; ++i) {
            game->step(1.0 / 60.0);
        }
        bench::finish_gpu();
        const double settled = bench::rss_mb();
        double at_600 = settled;
        for (int i = 60; i < frames; ++i) {
            if (!game->step(1.0 / 60.0)) {
                state.SkipWithError("the boot scene closed the window");
                return;
            }
            if (i + 1 == 600) {
                bench::finish_gpu();
                at_600 = bench::rss_mb();
            }
        }
        bench::finish_gpu();
        const double end = bench::rss_mb();
        bench::ReferencePass reference;
        double reference_seconds = 0.0;
        for (int i = 0; i < 20; ++i) {
            reference_seconds += reference.draw(game->renderer());
        }
        state.counters["first_frame_peak_mb"] = first_peak;
        state.counters["rss_at_60_mb"] = settled;
        state.counters["rss_at_end_mb"] = end;
        state.counters["growth_mb"] = end - settled;
        state.counters["rss_at_600_mb"] = at_600;
        state.counters["growth_after_600_mb"] = end - at_600;
        state.counters["peak_mb"] = bench::peak_rss_mb();
        state.counters["reference_ms"] = reference_seconds / 20.0 * 1e3;
    }
}
BENCHMARK(BM_BootSceneMemory)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
