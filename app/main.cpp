// gravelmoor: the game's executable. Parses the command line and starts the
// scenario runner, the headless game or the window.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/drive_mode.h"
#include "app/game_parts.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "app/register_app.h"
#include "app/scenario/command_row.h"
#include "app/scenario/runner.h"
#include "app/scenario/script_text.h"
#include "app/window/windowed_game.h"
#include "engine/log/log.h"
#include "engine/scene/scene_catalogue.h"

int main(int argc, char** argv) {
    // A file-size limit must not kill the game: with the signal ignored, a
    // write past it fails with EFBIG, which the save and the log handle like
    // a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    if (auto error = app::parse_options(args, options)) {
        std::cerr << "gravelmoor: " << *error << "\n\n" << app::usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    // The console is for what needs the player's eye; the log file in the
    // data directory keeps every line.
    engine::log().set_stderr_level(options.verbose ? engine::LogLevel::info
                                                   : engine::LogLevel::warning);
    // The scene list, the script language and the --scene check below read
    // what the game is made of; putting it together logs nothing, and the
    // session does it again once the log file is open.
    app::GameParts game;
    app::assemble_game(game);
    if (options.script_help) {
        std::cout << scenario::language_reference(game.commands);
        return 0;
    }
    if (options.list_scenes) {
        std::cout << app::scene_list(game.scenes);
        return 0;
    }
    // A misspelt --scene is named with the nearest scene before anything starts.
    if (!options.scene.empty() && !game.scenes.find(options.scene)) {
        std::vector<std::string> names;
        for (const auto& entry : game.scenes.entries()) {
            names.push_back(entry.name);
        }
        std::cerr << "gravelmoor: "
                  << scenario::unknown("scene", options.scene, names, "scenes", "--list-scenes")
                  << "\n";
        return 2;
    }
    if (options.check_levels) {
        return app::check_levels(std::cout);
    }
    if (!options.autopilot_set.empty() || options.demo) {
        app::prepare_drive_mode(options, game.classes);
    }
    if (!options.autopilot_set.empty()) {
        // A level the game refuses has no course to drive: say why now
        // rather than wait in a scene without a vehicle.
        const std::string refusal =
            app::autopilot_refusal(app::drive_mode().set, app::drive_mode().level);
        if (!refusal.empty()) {
            std::cerr << "gravelmoor: --autopilot " << options.autopilot_set << " "
                      << options.autopilot_level << ": the game refuses this level: " << refusal
                      << "\n";
            return 2;
        }
    }
    if (!options.script.empty()) {
        return scenario::run_script_file(options.script, std::cout);
    }
    if (options.headless) {
        if (!options.screenshot.empty()) {
            std::cerr << "gravelmoor: --screenshot needs the window; leave out --headless\n";
            return 2;
        }
        const int code = app::run_headless(options);
        // A pilot's run that ended without crossing the finish (a wreck, a
        // time-out the level reported first, frames run out) is no success.
        const app::DriveMode& mode = app::drive_mode();
        const bool piloted = mode.kind == app::DriveMode::Kind::autopilot;
        return code == 0 && (mode.failed || (piloted && !mode.finished)) ? 1 : code;
    }
    return app::run_windowed(options);
}
