// The window's memory while the game waits on the terms dialog: the boot
// scene at 1280 x 720 on the software renderer for 3,000 frames. User
// counters: first_frame_peak_mb (the process's peak RSS once the first
// frame is shown), rss_mb at frames 60 and 600 and at the end, growth_mb
// from frame 60 to the end (must stay under 2 MB: a steady scene holds
// steady memory), growth_after_600_mb the same once the driver's pools have
// reached their size, peak_mb,
// and reference_ms, the lit full-screen quad of window_bench_support.h.
//
// BM_HeaviestLevelMemory: the busiest snow level (its sixteen imprint
// cameras and the whole garage) in the same window, driven by the autopilot
// from the start line to the finish. first_frame_mb / first_frame_peak_mb
// once its first frame is drawn, end_mb / peak_mb after the drive,
// drive_growth_mb = end_mb - first_frame_mb (goal: flat), frames_driven,
// and the largest rise between two drawn frames (largest_rise_mb) with the
// frame it came in (largest_rise_frame), which tells a jump at the load
// from one in the middle of the drive. BM_HeaviestLevelMemoryHeadless: the
// same drive without a window, every frame measured, which tells the
// renderer's and the driver's share from the game's. Both also say where
// the resident memory lies at the first frame and after the drive
// (rss_breakdown.h): heap_*, anon_*, llvm_code_*, other_files_* in MB, and
// malloc_in_use_* / malloc_free_*, the allocator's live and kept-free blocks.
// programs_made_in_drive counts the programs the renderer compiled after
// the level's first frame (each a rise in the driver's memory: goal 0).
// Physics runs every frame and the window draws every fourth, so the whole
// course passes through every pass without the drive taking minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/session.h"
#include "app/window/windowed_game.h"
#include "bench_main.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/vehicle/autopilot.h"
#include "rss_breakdown.h"
#include "window_bench_support.h"

namespace {

void count_breakdown(benchmark::State& state, const char* when, const bench::RssBreakdown& b) {
    const std::string suffix = std::string("_") + when + "_mb";
    state.counters["heap" + suffix] = b.heap_mb;
    state.counters["anon" + suffix] = b.anon_mb;
    state.counters["llvm_code" + suffix] = b.llvm_code_mb;
    state.counters["other_files" + suffix] = b.other_files_mb;
    state.counters["malloc_in_use" + suffix] = b.malloc_in_use_mb;
    state.counters["malloc_free" + suffix] = b.malloc_free_mb;
}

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

void BM_HeaviestLevelMemory(benchmark::State& state) {
    constexpr int k_level = 20;
    constexpr int k_draw_every = 4;
    for (auto _ : state) {
        std::string error;
        auto game = bench::start_window(1280, 720, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Engine& eng = game->engine();
        bench::choose_busiest_level(eng);
        if (!eng.scenes().load_now("GamePlaySnow")) {
            state.SkipWithError("the scene is not in this build");
            return;
        }
        game->step(1.0 / 60.0);
        bench::finish_gpu();
        const double first = bench::rss_mb();
        const double first_peak = bench::peak_rss_mb();
        const bench::RssBreakdown at_first = bench::rss_breakdown();
        const int programs_at_first = game->renderer().programs_made();
        game::Autopilot* pilot =
            content::engage_autopilot(eng.world(), content::CourseSet::snow, k_level);
        const auto record = content::load_level_record(content::CourseSet::snow, k_level);
        if (!pilot || !record) {
            state.SkipWithError("the level has no vehicle or route to drive");
            return;
        }
        const double limit = record->level_time > 0 ? record->level_time : 600.0;
        const int frames = static_cast<int>(limit * 60.0);
        int driven = 0;
        double last = first;
        double largest_rise = 0.0;
        int largest_rise_frame = 0;
        for (; driven < frames && !pilot->CrossedFinish; ++driven) {
            if (driven % k_draw_every == 0) {
                if (!game->step(1.0 / 60.0)) {
                    state.SkipWithError("the level closed the window");
                    return;
                }
                const double now = bench::rss_mb();
                if (now - last > largest_rise) {
                    largest_rise = now - last;
                    largest_rise_frame = driven + 2;  // the level's own frame count
                }
                last = now;
            } else {
                eng.run_frame(1.0 / 60.0);
            }
        }
        bench::finish_gpu();
        const double end = bench::rss_mb();
        count_breakdown(state, "first", at_first);
        count_breakdown(state, "end", bench::rss_breakdown());
        state.counters["programs_made_in_drive"] =
            game->renderer().programs_made() - programs_at_first;
        state.counters["first_frame_mb"] = first;
        state.counters["first_frame_peak_mb"] = first_peak;
        state.counters["end_mb"] = end;
        state.counters["peak_mb"] = bench::peak_rss_mb();
        state.counters["drive_growth_mb"] = end - first;
        state.counters["frames_driven"] = driven;
        state.counters["largest_rise_mb"] = largest_rise;
        state.counters["largest_rise_frame"] = largest_rise_frame;
        state.counters["finished"] = pilot->CrossedFinish ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_HeaviestLevelMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeaviestLevelMemoryHeadless(benchmark::State& state) {
    constexpr int k_level = 20;
    for (auto _ : state) {
        app::Session session(app::Session::Config{});
        engine::Engine& eng = session.engine();
        bench::choose_busiest_level(eng);
        if (!eng.scenes().load_now("GamePlaySnow")) {
            state.SkipWithError("the scene is not in this build");
            return;
        }
        eng.run_frame(1.0 / 60.0);
        const double first = bench::rss_mb();
        const bench::RssBreakdown at_first = bench::rss_breakdown();
        game::Autopilot* pilot =
            content::engage_autopilot(eng.world(), content::CourseSet::snow, k_level);
        const auto record = content::load_level_record(content::CourseSet::snow, k_level);
        if (!pilot || !record) {
            state.SkipWithError("the level has no vehicle or route to drive");
            return;
        }
        const int frames =
            static_cast<int>((record->level_time > 0 ? record->level_time : 600.0) * 60.0);
        double last = first;
        double largest_rise = 0.0;
        int driven = 0;
        for (; driven < frames && !pilot->CrossedFinish; ++driven) {
            eng.run_frame(1.0 / 60.0);
            const double now = bench::rss_mb();
            largest_rise = std::max(largest_rise, now - last);
            last = now;
        }
        count_breakdown(state, "first", at_first);
        count_breakdown(state, "end", bench::rss_breakdown());
        state.counters["first_frame_mb"] = first;
        state.counters["end_mb"] = last;
        state.counters["drive_growth_mb"] = last - first;
        state.counters["largest_rise_mb"] = largest_rise;
        state.counters["frames_driven"] = driven;
        state.counters["finished"] = pilot->CrossedFinish ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_HeaviestLevelMemoryHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
