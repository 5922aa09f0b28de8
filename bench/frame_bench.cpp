// A scene of 1,000 behaviours, each with update() and a running sequence:
// time per frame, and heap allocations per steady-state frame (must be 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "bench_main.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/store/memory_store.h"

namespace {

// Fills an engine with Busy components, runs it past its start-up work, then times run_frame() and
// reads the process-wide allocation counter on both sides of the timed loop.
class Busy : public engine::Behaviour {
  public:
    float accumulated = 0.0f;
    int ticks = 0;

    void start() override { start_sequence(tick_forever()); }
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override { accumulated += 0.5f; }

  private:
    // The loop has no exit, so the sequence keeps going through the measurement, alternating
    // between a frame wait and a timed wait.
    engine::Sequence tick_forever() {
        for (;;) {
            ++ticks;
            co_await engine::next_frame();
            co_await engine::wait_seconds(0.05);
        }
    }
};

void BM_FrameWithThousandBehaviours(benchmark::State& state) {
    // The engine gets pointers to the store and the catalogue; declared before it, they are
    // destroyed after it.
    engine::MemoryStore store;
    engine::SceneCatalogue catalogue;
    engine::Engine::Config config;
    config.store = &store;
    config.scenes = &catalogue;
    engine::Engine eng(config);
    for (int i = 0; i < 1000; ++i) {
        eng.world().create("busy " + std::to_string(i)).add_component<Busy>();
    }
    // Warm-up: starts run, sequences reach steady state, pools grow.
    for (int i = 0; i < 120; ++i) {
        eng.run_frame(1.0 / 60.0);
    }
    // The counter is never reset, so subtracting this reading leaves out set-up and warm-up
    // allocations.
    const std::size_t before = bench::g_allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        eng.run_frame(1.0 / 60.0);
        ++frames;
    }
    const std::size_t allocations = bench::g_allocations.load() - before;
    // Dividing as doubles keeps rare allocations visible: 3 in 600 frames give 0.005, not 0.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["running_sequences"] =
        static_cast<double>(eng.world().sequences().running_count());
}
BENCHMARK(BM_FrameWithThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
