// The suspension rig's physics-step pose: one six-wheeled rig posed from its
// wheels (time per pose and heap allocations per pose, which must be 0), and
// a whole RigShowcase frame with the chosen vehicle driving circles and all
// seven rigs posing (time per frame, allocations per steady frame).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_main.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/store/memory_store.h"
#include "engine/time/time.h"
#include "game/vehicle/suspension_offroad_car.h"

namespace {

constexpr double k_step = engine::Time::k_fixed_step;
constexpr int k_warm_up_frames = 300;

// Times the rig alone: no physics system is added and no frame is run, so the wheel state set by
// hand below stays the input and each timed iteration is one direct fixed_update call.
void BM_SixWheelRigPose(benchmark::State& state) {
    // Declared before the engine, which is handed its address, so it is destroyed after the
    // engine.
    engine::MemoryStore store;
    engine::Engine::Config config;
    config.store = &store;
    config.resources = &bench::game_parts().templates;
    config.classes = &bench::game_parts().classes;
    engine::Engine eng(config);
    engine::GameObject* root = eng.resources().instantiate(eng.world(), "SixWheelHauler");
    auto* rig = root ? root->get_component<game::SuspensionOffroadCar>() : nullptr;
    if (!rig) {
        state.SkipWithError("no SixWheelHauler rig");
        return;
    }
    for (game::OffroadWheel& w : rig->Wheels) {
        w.wheelCollider->set_rpm(300.0f);
        w.wheelCollider->steer_angle = 20.0f;
    }
    rig->SteeringSpeed = 100.0f;
    // One untimed pose before the counter is read, so that anything allocated only on the first
    // call stays out of the per-pose figure.
    rig->fixed_update();
    const std::size_t before = bench::g_allocations.load();
    std::size_t poses = 0;
    for (auto _ : state) {
        rig->fixed_update();
        ++poses;
    }
    // Averaged over the poses run, so 6 allocations in 4 poses would show as 1.5; with no poses it
    // reports 0 instead of dividing by zero.
    state.counters["allocs_per_pose"] =
        poses
            ? static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(poses)
            : 0.0;
}
BENCHMARK(BM_SixWheelRigPose)->Unit(benchmark::kMicrosecond);

void BM_RigShowcaseFrame(benchmark::State& state) {
    engine::MemoryStore store;
    engine::Engine::Config config;
    config.store = &store;
    engine::Engine eng(config);
    engine::PhysicsWorld physics;
    // Both attachments come before load_now, so physics is already listening when the scene loads.
    // As later locals they are destroyed before physics, and physics before the engine.
    const engine::Attachment stepped = eng.add_system(&physics);
    const engine::Attachment told_of_loads = eng.scenes().add_listener(&physics);
    if (!eng.scenes().load_now("RigShowcase")) {
        state.SkipWithError("no RigShowcase scene");
        return;
    }
    // Set once and not changed again here: constant throttle and steering keep the vehicle
    // circling through warm-up and measurement.
    eng.input().set_axis("Vertical", 0.5f);
    eng.input().set_axis("Horizontal", -0.3f);
    for (int i = 0; i < k_warm_up_frames; ++i) {
        eng.run_frame(k_step);
    }
    // Read after the warm-up, so allocations from loading and the first 300 frames are not
    // counted.
    const std::size_t before = bench::g_allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        eng.run_frame(k_step);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(bench::g_allocations.load() - before) /
                     static_cast<double>(frames)
               : 0.0;
}
BENCHMARK(BM_RigShowcaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
