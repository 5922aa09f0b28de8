// A steady frame of the windowed game at 1280 x 720 on the software
// renderer (SDL's offscreen driver with Mesa's llvmpipe): TestTrack, or the
// renderer's own test scene in a build without it. Time per frame split into
// update, physics, render and UI; user counters draw_calls and
// allocs_per_frame (heap allocations in a steady frame, which must be 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/window/windowed_game.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/platform/ui_painter.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Marks the end of the fixed-step behaviours (created last, so called last)...
class StepStart final : public engine::Behaviour {
  public:
    clock_type::time_point* mark = nullptr;
    void fixed_update() override { *mark = clock_type::now(); }
};

// ...and, as the last system, the end of the physics step after them.
class StepEnd final : public engine::EngineSystem {
  public:
    clock_type::time_point mark{};
    double seconds = 0.0;
    void physics_step(double) override {
        seconds += std::chrono::duration<double>(clock_type::now() - mark).count();
    }
};

void BM_WindowedFrame(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::WindowedGame::Config config;
    config.width = 1280;
    config.height = 720;
    config.audio = false;
    std::string error;
    auto game = app::WindowedGame::start(std::move(config), error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& eng = game->engine();
    if (!eng.scenes().load_now(scene)) {
        state.SkipWithError("the scene is not in this build");
        return;
    }
    StepEnd step_end;
    const engine::Attachment timed = eng.add_system(&step_end);
    eng.world().create("BenchStepStart").add_component<StepStart>().mark = &step_end.mark;

    // Warm-up: starts run, caches and lists reach their size.
    for (int i = 0; i < 120; ++i) {
        game->step(1.0 / 60.0);
    }
    double update = 0.0;
    double physics = 0.0;
    double render = 0.0;
    double ui = 0.0;
    double draw_calls = 0.0;
    std::size_t frames = 0;
    const std::size_t before = bench::g_allocations.load();
    for (auto _ : state) {
        step_end.seconds = 0.0;
        game->step(1.0 / 60.0);
        const auto& t = game->last_timing();
        const double r = game->renderer().stats().seconds;
        const double u = game->painter().draw_seconds();
        physics += step_end.seconds;
        render += r + t.present;
        ui += u + t.ui_after;
        update += t.engine_frame - step_end.seconds - r - u;
        draw_calls += game->renderer().stats().draw_calls;
        ++frames;
    }
    const std::size_t allocations = bench::g_allocations.load() - before;
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["draw_calls"] = draw_calls / n;
    state.counters["update_ms"] = update / n * 1e3;
    state.counters["physics_ms"] = physics / n * 1e3;
    state.counters["render_ms"] = render / n * 1e3;
    state.counters["ui_ms"] = ui / n * 1e3;
}
BENCHMARK_CAPTURE(BM_WindowedFrame, TestTrack, "TestTrack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowedFrame, RenderTestSnow, "RenderTestSnow")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
