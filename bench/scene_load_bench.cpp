// The game's own load time of each scene in the window at 1280 x 720 on the
// software renderer: load_ms is the scene's build (load_now), first_frame_ms
// the frame after it, waited for (starts run, a level's course is built,
// meshes uploaded, programs made), next_frame_ms the frame after that, and
// own_load_ms = load + first - next: the cost of arriving in the scene over
// that of being in it. Waits a scene asks for itself (a splash's seconds)
// are not part of any.
// reference_ms: the lit full-screen quad of window_bench_support.h.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_parts.h"
#include "app/register_app.h"
#include "app/window/windowed_game.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "window_bench_support.h"

namespace {

std::unique_ptr<app::WindowedGame> g_game;

app::WindowedGame* game(std::string& error) {
    if (!g_game) {
        g_game = bench::start_window(1280, 720, error);
    }
    return g_game.get();
}

void BM_SceneLoad(benchmark::State& state, std::string scene) {
    std::string error;
    app::WindowedGame* g = game(error);
    if (!g) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::choose_busiest_level(g->engine());
    double load = 0.0;
    double first = 0.0;
    double steady = 0.0;
    double n = 0.0;
    for (auto _ : state) {
        const auto t0 = bench::clock_type::now();
        const bool loaded = g->engine().scenes().load_now(scene);
        const double l = bench::seconds_since(t0);
        const auto t1 = bench::clock_type::now();
        const bool running = g->step(1.0 / 60.0);
        bench::finish_gpu();
        const double f = bench::seconds_since(t1);
        // A frame after it, so what the first frame spent on drawing the
        // scene is told apart from what it spent on building it.
        const auto t2 = bench::clock_type::now();
        const bool still_running = running && g->step(1.0 / 60.0);
        bench::finish_gpu();
        const double s = bench::seconds_since(t2);
        state.SetIterationTime(l + f);
        if (!loaded) {
            state.SkipWithError("the scene did not load");
            break;
        }
        load += l;
        first += f;
        steady += s;
        n += 1.0;
        if (!still_running) {
            // The scene closed the game; the next one starts a new window.
            g_game.reset();
            g = game(error);
            if (!g) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
    }
    bench::ReferencePass reference;
    double reference_seconds = 0.0;
    for (int i = 0; i < 10; ++i) {
        reference_seconds += reference.draw(g->renderer());
    }
    state.counters["load_ms"] = n > 0.0 ? load / n * 1e3 : 0.0;
    state.counters["first_frame_ms"] = n > 0.0 ? first / n * 1e3 : 0.0;
    state.counters["next_frame_ms"] = n > 0.0 ? steady / n * 1e3 : 0.0;
    // The scene's own load: its build plus what its first frame cost beyond
    // an ordinary frame of it.
    state.counters["own_load_ms"] = n > 0.0 ? (load + first - steady) / n * 1e3 : 0.0;
    state.counters["reference_ms"] = reference_seconds / 10.0 * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
    // Only the names are read here; each benchmark's session assembles its own.
    app::GameParts game;
    app::assemble_game(game);
    for (const auto& entry : game.scenes.entries()) {
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + entry.name).c_str(), BM_SceneLoad,
                                     entry.name)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    g_game.reset();
    benchmark::Shutdown();
    return 0;
}
