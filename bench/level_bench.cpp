// Frames of the level props and of a whole level under the autopilot:
// time per frame and heap allocations per steady-state frame. The props
// must not allocate once running (counter "allocs_per_frame" 0); a level
// with physics shows what the whole frame costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/session.h"
#include "bench_main.h"
#include "content/levels/level_drive.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/compute_shader.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/imprint_manager.h"
#include "game/props/lift.h"
#include "game/props/shaking_platform.h"

namespace {

void report(benchmark::State& state, std::size_t before, std::size_t frames) {
    const std::size_t allocations = bench::g_allocations.load() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

// 100 lifts going up and down, 100 shaking platforms and 8 refilling
// 128 x 128 imprints (their compute pass on the CPU, as headless runs it).
void BM_PropsFrame(benchmark::State& state) {
    app::Session session(app::Session::Config{});
    engine::World& w = session.engine().world();
    std::vector<game::Lift*> lifts;
    {
        engine::World::ConstructionScope scope(w);
        for (int i = 0; i < 100; ++i) {
            auto& l = w.create("Lift " + std::to_string(i)).add_component<game::Lift>();
            l.LiftHeight = 2.0f;
            lifts.push_back(&l);
            auto& s =
                w.create("Platform " + std::to_string(i)).add_component<game::ShakingPlatform>();
            s.ShakingSpeed = 1.0f;
            s.ShakingHeight = 1.0f;
            s.PhaseOffset = 0.01f * static_cast<float>(i);
        }
        for (int i = 0; i < 8; ++i) {
            auto& patch = w.create("Patch " + std::to_string(i));
            auto& imprint = patch.add_component<game::ImprintManager>();
            imprint.RenderSize_X = imprint.RenderSize_Y = 128;
            imprint.Refill = true;
            imprint.ComputeShader = engine::ComputeShader::load("ImprintRefill");
            imprint.OrthographicCamera = w.create("Eye", &patch).add_component<engine::Camera>();
            auto& ground = w.create("Ground", &patch).add_component<engine::MeshRenderer>();
            ground.material.shader = "Custom/ImprintableGround";
            imprint.GroundRenderer = ground;
        }
    }
    session.engine().run_frame(1.0 / 60.0);
    for (auto* s : w.find_components<game::ShakingPlatform>()) {
        s->StartShaking();
    }
    // Warm-up: the first moves fill the sequence pool.
    for (int i = 0; i < 250; ++i) {
        for (auto* l : lifts) {
            l->IsUp ? l->LiftDown() : l->LiftUp();
        }
        session.engine().run_frame(1.0 / 60.0);
    }
    const std::size_t before = bench::g_allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        for (auto* l : lifts) {
            l->IsUp ? l->LiftDown() : l->LiftUp();
        }
        session.engine().run_frame(1.0 / 60.0);
        ++frames;
    }
    report(state, before, frames);
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

// Snow level 20 (the longest, with its imprint patches) under the
// autopilot, headless: physics, props and the drive of one frame.
void BM_LevelFrame(benchmark::State& state) {
    app::Session session(app::Session::Config{});
    engine::World& w = session.engine().world();
    content::build_level_drive(w, content::CourseSet::snow, 20,
                               content::k_vehicles[0].template_name);
    content::engage_autopilot(w, content::CourseSet::snow, 20);
    for (int i = 0; i < 120; ++i) {
        session.engine().run_frame(1.0 / 60.0);
    }
    const std::size_t before = bench::g_allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        session.engine().run_frame(1.0 / 60.0);
        ++frames;
    }
    report(state, before, frames);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
