#pragma once

// The benchmarks' main: the game put together as a session does (some
// benchmarks build engines by hand and reach the game's scenes and
// templates by name: they hand game_parts() to their Engine), then the
// benchmark library's own main.

#include <benchmark/benchmark.h>

#include "app/game_parts.h"
#include "app/register_app.h"
#include "content/register_content.h"

namespace bench {

// The game a benchmark's hand-built Engine shows, assembled once before
// any benchmark runs.
inline app::GameParts& game_parts() {
    static app::GameParts parts;
    return parts;
}

inline int run_benchmarks(int argc, char** argv) {
    app::assemble_game(game_parts());
    content::install_config();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

}  // namespace bench
