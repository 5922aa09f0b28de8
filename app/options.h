#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/scene/scene_catalogue.h"

namespace app {

struct Options {
    bool help = false;
    bool script_help = false;  // print the scenario language
    bool list_scenes = false;  // print the scene catalogue
    bool headless = false;
    std::string script;
    std::string data_dir;  // empty: the user's data directory
    std::string scene;     // empty: boot from build index 0
    long frames = -1;      // -1: run until the game quits
    engine::Platform platform = engine::Platform::desktop;
    int window_width = 1280;
    int window_height = 720;
    std::string screenshot;
    bool verbose = false;       // every log line on the console, not only warnings and errors
    bool check_levels = false;  // validate every level file and exit
    std::string autopilot_set;  // "night" or "snow": the autopilot drives that level
    int autopilot_level = 0;
    bool keys = false;     // with --autopilot: the key pilot drives, at the keyboard as a person
    int vehicle = 0;       // with --autopilot: the garage's vehicle 1-7 it drives (0: as stored)
    int slips = 0;         // with --keys: recoveries the key pilot asks for on the longest legs
    bool untimed = false;  // with --autopilot: the level's limit does not cut the run short
    bool demo = false;     // attract mode: the whole flow plays by itself
    // --quality fast: cheaper lighting and shadows for slow machines.
    bool fast_quality = false;
};

// Parses the command line. Returns an error message for bad input.
std::optional<std::string> parse_options(const std::vector<std::string>& args, Options& out);
const char* usage();
// Every scene of the catalogue, one a line as a script writes it: the boot
// scenes first with their build index ("#0 Startup"), then the rest by name.
std::string scene_list(const engine::SceneCatalogue& catalogue);

}  // namespace app
