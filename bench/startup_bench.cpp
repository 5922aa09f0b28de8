// Start-up of the real executable, as a player starts it, on SDL's
// offscreen driver with a fresh data directory, the boot scene (the terms
// dialog) as its first frame:
//   first_frame: from exec until the picture of the first frame is being
//     written (--frames 1 --screenshot: the file is opened right after the
//     frame was drawn and read back), the time to the first drawn frame;
//   to_exit: from exec to the end of a run of one frame with SDL's dummy
//     audio driver (so no sound card's detection counts), exit included.
//   BM_OneFrameOverBareWindow: that run and bare_window (SDL's video, a
//     window with the game's GL context, one clear, one swap, exit) taken
//     in turn, so both see the same load: game_ms, bare_ms and their
//     ratio, one_frame_over_bare (median of the pairs' ratios).
// reference_ms: the lit full-screen quad of window_bench_support.h, drawn
// in this process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "window_bench_support.h"

extern char** environ;

namespace {

// Runs program with args; false when it cannot be started or fails. With a
// watched file, seconds_to_file receives the time from the start until the
// file first exists.
bool run_program(std::string program, const std::vector<std::string>& args,
                 const std::string& watched = {}, double* seconds_to_file = nullptr) {
    std::vector<char*> argv;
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
    const auto started = bench::clock_type::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    if (!watched.empty()) {
        // Polled: a quarter of a millisecond is finer than the figure needs.
        while (!std::filesystem::exists(watched)) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return false;
            }
            usleep(250);
        }
        *seconds_to_file = bench::seconds_since(started);
    }
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool run_game(const std::vector<std::string>& args, const std::string& watched = {},
              double* seconds_to_file = nullptr) {
    // GM_BENCH_GAME names another build of the game, to compare two back to
    // back on the same machine.
    const char* other = std::getenv("GM_BENCH_GAME");
    return run_program(other != nullptr && other[0] != '\0' ? other : GM_GAME_BINARY, args, watched,
                       seconds_to_file);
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

void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm-start-bench-" + std::to_string(getpid()));
    const std::string picture = (dir / "first.png").string();
    double total = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        double seconds = 0.0;
        if (!run_game({"--data-dir", dir.string(), "--frames", "1", "--screenshot", picture},
                      picture, &seconds)) {
            state.SkipWithError("the game did not draw its first frame and exit cleanly");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    std::filesystem::remove_all(dir);
    state.counters["first_frame_ms"] =
        total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) *
        1e3;
    state.counters["reference_ms"] = reference_ms();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartToExit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm-exit-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        if (!run_game({"--data-dir", dir.string(), "--frames", "1"})) {
            state.SkipWithError("the game did not start and exit cleanly");
            break;
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir);
    state.counters["reference_ms"] = reference_ms();
}
BENCHMARK(BM_StartToExit)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneFrameOverBareWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm-bare-bench-" + std::to_string(getpid()));
    std::vector<double> ratios;
    double game_total = 0.0;
    double bare_total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        auto t0 = bench::clock_type::now();
        if (!run_game({"--data-dir", dir.string(), "--frames", "1"})) {
            state.SkipWithError("the game did not start and exit cleanly");
            break;
        }
        const double game = bench::seconds_since(t0);
        t0 = bench::clock_type::now();
        if (!run_program(GM_BARE_WINDOW, {})) {
            state.SkipWithError("bare_window did not open its window and exit cleanly");
            break;
        }
        const double bare = bench::seconds_since(t0);
        game_total += game;
        bare_total += bare;
        ratios.push_back(game / bare);
    }
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir);
    if (ratios.empty()) {
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = static_cast<double>(ratios.size());
    state.counters["game_ms"] = game_total / n * 1e3;
    state.counters["bare_ms"] = bare_total / n * 1e3;
    state.counters["one_frame_over_bare"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_OneFrameOverBareWindow)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
