// Level-loop soak: the real game, headless, plays many levels in one process
// as a player does who finishes each and presses Next on the results screen
// (night gameplay, its completion, "Game Over", the next level, with the ad
// manager showing an interstitial on each Next), and reports how its
// resident size moved. Every step is a scenario command, run through the
// scenario runner, so it acts exactly as a script would.
//
//   gm_level_loop_soak [--loops N] [--max-growth-kb K]
//
// After level 20 it starts again from level 1. Exits 1 when a loop does not
// reach the results screen or the next level, or when the resident size
// grew by more than K kilobytes (default 1024) between the end of the
// warm-up and the last loop; a negative K reports the growth without a limit
// (a short run's figure is mostly noise).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "app/game_parts.h"
#include "app/register_app.h"
#include "app/scenario/command_row.h"
#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/progress_store.h"

namespace {

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The game the scripts are checked against; it outlives every script.
app::GameParts& game() {
    static app::GameParts parts;
    return parts;
}

scenario::Script parse_or_exit(std::string_view text) {
    auto parsed = scenario::parse_script(text, game());
    if (const auto* error = std::get_if<scenario::ParseError>(&parsed)) {
        std::fprintf(stderr, "level-loop soak: bad script: %s\n", error->message.c_str());
        std::exit(2);
    }
    return std::get<scenario::Script>(std::move(parsed));
}

// Runs the lines of `script` against the runner's game, as Runner::run does.
bool run_lines(scenario::Runner& runner, const scenario::Script& script, std::string& failure) {
    for (const scenario::Command& c : script.commands) {
        if (!c.spec->run(runner, c, failure)) {
            failure = "line '" + c.source + "': " + failure;
            return false;
        }
    }
    return true;
}

// One frame at a time until `scene` is the active scene, at most `limit` frames.
bool frames_until(scenario::Runner& runner, std::string_view scene, int limit,
                  const scenario::Script& one_frame, std::string& failure) {
    for (int f = 0; f < limit; ++f) {
        if (runner.session().engine().scenes().active_scene_name() == scene) {
            return true;
        }
        if (!run_lines(runner, one_frame, failure)) {
            return false;
        }
    }
    failure = "still in '" + runner.session().engine().scenes().active_scene_name() + "' after " +
              std::to_string(limit) + " frames, waiting for '" + std::string(scene) + "'";
    return runner.session().engine().scenes().active_scene_name() == scene;
}

// Errors the game logs while it loops: the capture ring keeps only the last lines.
struct ErrorCount {
    int count = 0;
    std::string first;
};

void count_errors(void* user, const engine::LogLine& line) {
    auto* errors = static_cast<ErrorCount*>(user);
    if (line.level == engine::LogLevel::error && errors->count++ == 0) {
        errors->first = line.text;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The script below is parsed before the first session puts the game together.
    app::assemble_game(game());
    int loops = 1000;
    long max_growth_kb = 1024;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--loops") {
            loops = std::atoi(argv[i + 1]);
        } else if (a == "--max-growth-kb") {
            max_growth_kb = std::atol(argv[i + 1]);
        }
    }
    engine::log().set_stderr_enabled(false);

    // A returning player who owns the first vehicle, has every level open
    // and has already rated the game (no rate dialog in the way).
    const scenario::Script setup = parse_or_exit(R"(
set-int GDPRShown 1
set-int GDPR_Terms 2
set-int RateUs 1
set-int Vehicle 1
set-int UnlockedLevel 20
set-int Level 1
boot
frames 3
load GamePlayNight
)");
    const scenario::Script play = parse_or_exit(R"(
frames 2
expect scene GamePlayNight
call HudCameraScript.LevelComplete
expect string GameOver LevelComplete
)");
    const scenario::Script next = parse_or_exit(R"(
frames 1
expect scene "Game Over"
call FinalGameOver.Next
)");
    // Next goes no further than the last level: the player picks the first again.
    const scenario::Script back_to_first = parse_or_exit("set-int Level 0\n");
    const scenario::Script one_frame = parse_or_exit("frames 1\n");

    std::ostringstream runner_out;
    scenario::Runner runner(setup, runner_out);
    if (runner.run() != scenario::Runner::k_exit_passed) {
        std::fprintf(stderr, "level-loop soak: setup failed:\n%s", runner_out.str().c_str());
        return 2;
    }
    engine::ProgressStore& store = runner.session().store();
    ErrorCount errors;
    engine::log().add_listener(count_errors, &errors);

    // Warm-up: every level built once and the log's ring full before the
    // first reading.
    const int warm_up = std::min(loops / 5, 100);
    long after_warm_up = resident_kb();
    const long first = after_warm_up;
    int completed = 0;
    std::string failure;
    for (int loop = 0; loop < loops; ++loop) {
        if (loop == warm_up) {
            after_warm_up = resident_kb();
        }
        const int level = store.get_int("Level");
        const int expected = loop % 20 + 1;
        if (level != expected) {
            failure =
                "playing level " + std::to_string(level) + ", expected " + std::to_string(expected);
            break;
        }
        if (!run_lines(runner, play, failure) ||
            !frames_until(runner, "Game Over", 30, one_frame, failure)) {
            break;
        }
        if (level == 20 && !run_lines(runner, back_to_first, failure)) {
            break;
        }
        if (!run_lines(runner, next, failure) ||
            !frames_until(runner, "GamePlayNight", 60, one_frame, failure)) {
            break;
        }
        ++completed;
    }
    const long last = resident_kb();
    const long growth = last - after_warm_up;
    engine::log().remove_listener(count_errors, &errors);
    std::printf(
        "level-loop soak: %d of %d loops (level, results, next), resident %ld KB at start, %ld "
        "KB after %d warm-up loops, %ld KB at the end: growth %ld KB (limit %ld KB), %d error "
        "line(s) logged%s%s\n",
        completed, loops, first, after_warm_up, warm_up, last, growth, max_growth_kb, errors.count,
        errors.count > 0 ? ", the first: " : "", errors.first.c_str());
    if (completed != loops) {
        std::printf("level-loop soak: loop %d stopped: %s\n", completed + 1, failure.c_str());
        return 1;
    }
    const bool within = max_growth_kb < 0 || growth <= max_growth_kb;
    return within && errors.count == 0 ? 0 : 1;
}
