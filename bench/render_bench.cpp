// A steady frame of the windowed game at 1280 x 720 on the software
// renderer (SDL's offscreen driver with Mesa's llvmpipe), waited for until
// the driver has drawn it: TestTrack, the snow and night test scenes. Time
// per frame split into update, physics, render and UI; user counters
// draw_calls, allocs_per_frame (heap allocations in a steady frame, which
// must be 0), reference_ms (a full-screen lit quad drawn between the game's
// frames, see window_bench_support.h) and frame_per_reference, the figure
// that carries over to another machine; cpu_ms, the processor time of every
// thread of the process in the frame (the driver's rasteriser threads
// included), which a machine busy with other work inflates far less than
// the wall-clock figures; triangles, drawn over every pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/window/windowed_game.h"
#include "bench_main.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/platform/ui_painter.h"
#include "engine/render/gl_renderer.h"
#include "engine/scene/scene_manager.h"
#include "window_bench_support.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Marks the end of the fixed-step behaviours (created last, so called last)...
class StepStart final : public engine::Behaviour {
  public:
    clock_type::time_point* mark = nullptr;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::fixed_update; }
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
    std::string error;
    auto game = bench::start_window(1280, 720, error);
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
    bench::ReferencePass reference;
    for (int i = 0; i < 120; ++i) {
        game->step(1.0 / 60.0);
        reference.draw(game->renderer());
    }
    if (!reference.covers(game->window().width(), game->window().height())) {
        state.SkipWithError("the reference quad does not cover the window");
        return;
    }
    double reference_seconds = 0.0;
    double frame_seconds = 0.0;
    double gpu_wait = 0.0;  // after the frame was handed over, until it was drawn
    double update = 0.0;
    double physics = 0.0;
    double render = 0.0;
    double ui = 0.0;
    double draw_calls = 0.0;
    double triangles = 0.0;
    double cpu_seconds = 0.0;
    std::size_t frames = 0;
    const std::size_t before = bench::g_allocations.load();
    for (auto _ : state) {
        step_end.seconds = 0.0;
        const double cpu_started = bench::process_cpu_seconds();
        const auto started = bench::clock_type::now();
        game->step(1.0 / 60.0);
        const auto stepped = bench::clock_type::now();
        bench::finish_gpu();
        const double frame = bench::seconds_since(started);
        cpu_seconds += bench::process_cpu_seconds() - cpu_started;
        gpu_wait += bench::seconds_since(stepped);
        state.SetIterationTime(frame);
        frame_seconds += frame;
        const auto& t = game->last_timing();
        const double r = game->renderer().stats().seconds;
        const double u = game->painter().draw_seconds();
        physics += step_end.seconds;
        render += r + t.present;
        ui += u + t.ui_after;
        update += t.engine_frame - step_end.seconds - r - u;
        draw_calls += game->renderer().stats().draw_calls;
        triangles += game->renderer().stats().triangles;
        // After the game's figures are read: the reference has stats of its own.
        reference_seconds += reference.draw(game->renderer());
        ++frames;
    }
    const std::size_t allocations = bench::g_allocations.load() - before;
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["draw_calls"] = draw_calls / n;
    state.counters["triangles"] = triangles / n;
    state.counters["cpu_ms"] = cpu_seconds / n * 1e3;
    state.counters["update_ms"] = update / n * 1e3;
    state.counters["physics_ms"] = physics / n * 1e3;
    state.counters["render_ms"] = render / n * 1e3;
    state.counters["ui_ms"] = ui / n * 1e3;
    state.counters["frame_ms"] = frame_seconds / n * 1e3;
    state.counters["gpu_wait_ms"] = gpu_wait / n * 1e3;
    state.counters["reference_ms"] = reference_seconds / n * 1e3;
    state.counters["frame_per_reference"] =
        reference_seconds > 0.0 ? frame_seconds / reference_seconds : 0.0;
}
BENCHMARK_CAPTURE(BM_WindowedFrame, TestTrack, "TestTrack")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_WindowedFrame, RenderTestSnow, "RenderTestSnow")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_WindowedFrame, RenderTestNight, "RenderTestNight")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
