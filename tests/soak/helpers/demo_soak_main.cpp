// Demo soak: the real game, headless, plays its attract mode (menus, a level
// driven by the autopilot, the results, ads between them) for many scene
// loads in one process, and reports how its resident size moved. Everything
// a round leaves behind -- log lines, the record of sounds played, scene
// objects -- must stay bounded.
//
//   gm_demo_soak [--loads N] [--max-growth-kb K]
//
// Exits 1 when the resident size grew by more than K kilobytes (default
// 1024; -1: no limit) between the end of the warm-up and the last load.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/drive_mode.h"
#include "app/session.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"

namespace {

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class LoadCounter final : public engine::SceneListener {
  public:
    void on_scene_loaded(const engine::SceneEntry& /*scene*/) override { ++loads; }
    long loads = 0;
};

}  // namespace

int main(int argc, char** argv) {
    long loads = 12'000;
    long max_growth_kb = 1024;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--loads") {
            loads = std::atol(argv[i + 1]);
        } else if (a == "--max-growth-kb") {
            max_growth_kb = std::atol(argv[i + 1]);
        }
    }
    engine::log().set_stderr_enabled(false);
    // The log's ring is bounded by design (and tested on its own); a small
    // one fills within the warm-up, so the growth measured is everything else.
    engine::log().set_capture_limit(1'000);
    app::drive_mode().kind = app::DriveMode::Kind::demo;
    app::Session::Config cfg;
    cfg.store = std::make_unique<engine::MemoryStore>();
    app::Session session(std::move(cfg));
    engine::Engine& eng = session.engine();
    LoadCounter counter;
    const engine::Attachment counting = eng.scenes().add_listener(&counter);
    if (!eng.scenes().load_now(0)) {
        std::fprintf(stderr, "no start-up scene\n");
        return 2;
    }
    // Warm-up: the log's ring (about three lines a load), the sound record,
    // pools and caches fill first.
    const long warm_up = std::min(loads / 5, 1'000L);
    long after_warm_up = 0;
    const long first = resident_kb();
    constexpr double k_dt = 1.0 / 60.0;
    // A round takes well under a minute of game time; a run that stops
    // loading scenes is stuck, not slow.
    constexpr long k_max_frames_per_load = 60 * 120;
    long frames_since_load = 0;
    long last_loads = counter.loads;
    while (counter.loads < loads) {
        if (after_warm_up == 0 && counter.loads >= warm_up) {
            after_warm_up = resident_kb();
        }
        eng.run_frame(k_dt);
        if (counter.loads != last_loads) {
            last_loads = counter.loads;
            frames_since_load = 0;
        } else if (++frames_since_load > k_max_frames_per_load) {
            std::fprintf(stderr, "demo soak: stuck in scene \"%s\" after %ld loads\n",
                         eng.scenes().active_scene_name().c_str(), counter.loads);
            return 1;
        }
    }
    const long last = resident_kb();
    const long growth = last - after_warm_up;
    const bool within = max_growth_kb < 0 || growth <= max_growth_kb;
    std::printf(
        "demo soak: %ld scene loads, resident %ld KB at start, %ld KB after %ld warm-up loads, "
        "%ld KB at the end: growth %ld KB (limit %ld KB), %zu log lines kept\n",
        counter.loads, first, after_warm_up, warm_up, last, growth, max_growth_kb,
        engine::log().captured().size());
    return within ? 0 : 1;
}
