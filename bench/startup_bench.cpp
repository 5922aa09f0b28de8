// Start-up of the real executable, as a player starts it: from exec to the
// end of a run that draws one frame of the boot scene (the terms dialog)
// and exits, on SDL's offscreen driver with a fresh data directory. Exit
// is included (a few milliseconds), so the figure bounds the time to the
// first drawn frame from above. A second case adds --screenshot, whose
// difference is the PNG write. reference_ms: the lit full-screen quad of
// window_bench_support.h, drawn in this process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "window_bench_support.h"

extern char** environ;

namespace {

// Runs the game with args; false when it cannot be started or fails.
bool run_game(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = GM_GAME_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double reference_ms() {
    std::string error;
    auto game = bench::start_window(1280, 720, error);
    if (!game) {
        return 0.0;
    }
    bench::ReferencePass reference;
    double seconds = 0.0;
    for (int i = 0; i < 25; ++i) {
        const double s = reference.draw(game->renderer());
        if (i >= 5) {
            seconds += s;
        }
    }
    return seconds / 20.0 * 1e3;
}

void BM_StartToFirstFrame(benchmark::State& state, bool screenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm-start-bench-" + std::to_string(getpid()));
    const std::string picture = (dir / "first.png").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> args = {"--data-dir", dir.string(), "--frames", "1"};
        if (screenshot) {
            args.push_back("--screenshot");
            args.push_back(picture);
        }
        state.ResumeTiming();
        if (!run_game(args)) {
            state.SkipWithError("the game did not start and exit cleanly");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["reference_ms"] = reference_ms();
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, plain, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, screenshot, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
