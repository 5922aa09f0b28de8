// Splash soak: the real game, headless, visits the splash many times in one
// process (splash, its ad requests, the delayed load of the main menu) and
// reports how its resident size moved. Each visit logs a few lines and
// replaces two ads; none of it may pile up.
//
//   gm_splash_soak [--visits N] [--max-growth-kb K] [--keep-every-line]
//
// --keep-every-line turns the log's capture ring off, as the log was before
// it had one, to show what an unbounded capture costs.
//
// Exits 1 when the resident size grew by more than K kilobytes (default
// 1024) between the end of the warm-up and the last visit.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    int visits = 50'000;
    long max_growth_kb = 1024;
    bool keep_every_line = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep-every-line") {
            keep_every_line = true;
            continue;
        }
        if (i + 1 >= argc) {
            break;
        }
        if (a == "--visits") {
            visits = std::atoi(argv[++i]);
        } else if (a == "--max-growth-kb") {
            max_growth_kb = std::atol(argv[++i]);
        }
    }
    engine::log().set_stderr_enabled(false);
    if (keep_every_line) {
        engine::log().set_capture_limit(engine::Log::k_unlimited);
    }
    auto store = std::make_unique<engine::MemoryStore>();
    // A returning player: straight through the start-up scene.
    store->set_int("GDPRShown", 1);
    store->set_int("GDPR_Terms", 2);
    app::Session::Config cfg;
    cfg.store = std::move(store);
    app::Session session(std::move(cfg));
    engine::Engine& eng = session.engine();
    if (!eng.scenes().load_now(0)) {
        std::fprintf(stderr, "no start-up scene\n");
        return 2;
    }
    // The longest frame the engine counts, so a visit takes few frames.
    constexpr double k_dt = 1.0 / 3.0;
    for (int i = 0; i < 4; ++i) {
        eng.run_frame(k_dt);
    }

    // Warm-up: caches, pools and the log's ring fill up first.
    const int warm_up = std::min(visits / 5, 12'000);
    long after_warm_up = 0;
    long first = resident_kb();
    int reached_menu = 0;
    for (int v = 0; v < visits; ++v) {
        if (v == warm_up) {
            after_warm_up = resident_kb();
        }
        eng.scenes().load_now(1);
        for (int f = 0; f < 30 && eng.scenes().active_scene_name() != "Mainmenu"; ++f) {
            eng.run_frame(k_dt);
        }
        reached_menu += eng.scenes().active_scene_name() == "Mainmenu" ? 1 : 0;
    }
    const long last = resident_kb();
    const long growth = last - after_warm_up;
    std::printf(
        "splash soak: %d visits (%d reached the menu), resident %ld KB at start, %ld KB after "
        "%d warm-up visits, %ld KB at the end: growth %ld KB (limit %ld KB), %zu log lines "
        "kept of %llu\n",
        visits, reached_menu, first, after_warm_up, warm_up, last, growth, max_growth_kb,
        engine::log().captured().size(),
        static_cast<unsigned long long>(engine::log().captured_start() +
                                        engine::log().captured().size()));
    return growth <= max_growth_kb && reached_menu == visits ? 0 : 1;
}
