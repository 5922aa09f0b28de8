// gravelmoor: the game's executable. Parses the command line and starts the
// scenario runner, the headless game or the window.
#include <iostream>
#include <string>
#include <vector>

#include "app/drive_mode.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "app/scenario/runner.h"
#include "app/window/windowed_game.h"

int main(int argc, char** argv) {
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
    if (options.check_levels) {
        return app::check_levels(std::cout);
    }
    if (!options.autopilot_set.empty() || options.demo) {
        app::prepare_drive_mode(options);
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
        return code == 0 && app::drive_mode().failed ? 1 : code;
    }
    return app::run_windowed(options);
}
