#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/options.h"
#include "content/levels/level_catalogue.h"
#include "engine/reflect/registry.h"

namespace app {

// Who drives when the game runs with --autopilot or --demo. Set once by
// main() before the session starts; the drive-mode plug-in reads it.
struct DriveMode {
    enum class Kind { player, autopilot, demo };
    Kind kind = Kind::player;
    content::CourseSet set = content::CourseSet::night;
    int level = 1;
    bool keys = false;     // the key pilot drives rather than the autopilot
    int vehicle = 0;       // the garage's vehicle to drive; 0 keeps the stored choice
    int slips = 0;         // recoveries the key pilot asks for (KeyPilot::Slips)
    bool untimed = false;  // the level's limit does not end the run

    // What the run came to, for the exit code of a headless autopilot run.
    bool finished = false;
    bool failed = false;
    double finish_seconds = 0.0;
};

DriveMode& drive_mode();

// The scene --autopilot starts in for a course set.
const char* autopilot_scene(content::CourseSet set, const engine::reflect::Registry& classes);

// --autopilot and --demo: sets drive_mode() and the scene to start in. The
// demo plays with a progress store of its own (a fresh directory) unless
// --data-dir names one, so it never spends the player's cash.
void prepare_drive_mode(Options& options, const engine::reflect::Registry& classes);

// Why the game refuses the level --autopilot names ("" when it drives it):
// the faults of its data file, as the level loader reports them.
std::string autopilot_refusal(content::CourseSet set, int level);
// The same over a level file's text; nullopt is a file that is missing.
std::string level_refusal(std::optional<std::string_view> text, std::string_view file);

// --check-levels: one line a fault, then a summary. Returns the exit code.
int check_levels(std::ostream& out);

}  // namespace app
