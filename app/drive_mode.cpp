/*
 * Turns the parsed command line into the state that says who drives, and explains why a level
 * cannot be driven. prepare_drive_mode() fills the one DriveMode returned by drive_mode() and
 * edits the Options in place, so it has to run before anything reads the scene or data directory
 * from them. The refusal functions and check_levels() leave that state alone and work on level
 * files.
 */
#include "app/drive_mode.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/embedded_data.h"
#include "content/levels/level_drive.h"
#include "engine/reflect/registry.h"
#include "game/core/scene_names.h"

namespace app {

// A function-local static, built on the first call, so every caller shares and may change the same
// object.
DriveMode& drive_mode() {
    static DriveMode mode;
    return mode;
}

const char* autopilot_scene(content::CourseSet set, const engine::reflect::Registry& classes) {
    // The gameplay scenes when this build has their level controllers (the
    // level then ends on the results screen), else the bare level drive.
    if (set == content::CourseSet::night) {
        return classes.find("HudCameraScript") ? game::scenes::GamePlayNight.data()
                                               : content::k_level_drive_night;
    }
    return classes.find("HudCameraScriptsnow") ? game::scenes::GamePlaySnow.data()
                                               : content::k_level_drive_snow;
}

void prepare_drive_mode(Options& options, const engine::reflect::Registry& classes) {
    DriveMode& mode = drive_mode();
    if (options.demo) {
        mode.kind = DriveMode::Kind::demo;
        options.scene.clear();  // from boot
        if (options.data_dir.empty()) {
            std::string dir =
                (std::filesystem::temp_directory_path() / "gravelmoor-demo-XXXXXX").string();
            // mkdtemp() overwrites the six X characters in place, so dir already holds the final
            // name when it is copied to the options.
            if (mkdtemp(dir.data())) {
                options.data_dir = dir;
            }
        }
        // The demo leaves here, so the level, vehicle and key settings below keep their defaults.
        return;
    }
    mode.kind = DriveMode::Kind::autopilot;
    mode.set =
        options.autopilot_set == "snow" ? content::CourseSet::snow : content::CourseSet::night;
    mode.level = options.autopilot_level;
    mode.keys = options.keys;
    mode.vehicle = options.vehicle;
    mode.untimed = options.untimed;
    mode.slips = options.slips;
    // A scene named on the command line wins over the course set's own.
    if (options.scene.empty()) {
        options.scene = autopilot_scene(mode.set, classes);
    }
}

std::string level_refusal(std::optional<std::string_view> text, std::string_view file) {
    if (!text) {
        return std::string(file) + " is missing";
    }
    std::vector<std::string> faults;
    if (content::parse_level_record(*text, file, &faults)) {
        return {};
    }
    std::string reason;
    for (const std::string& f : faults) {
        reason += (reason.empty() ? "" : "; ") + f;
    }
    // An empty string means the level is accepted, so a failed parse that listed no faults still
    // needs some text here.
    return reason.empty() ? std::string(file) + " does not read" : reason;
}

std::string autopilot_refusal(content::CourseSet set, int level) {
    const std::string file = content::level_data_path(set, level);
    return level_refusal(content::embedded_data(file), file);
}

int check_levels(std::ostream& out) {
    const std::vector<std::string> faults = content::check_all_levels();
    for (const std::string& f : faults) {
        out << f << "\n";
    }
    out << 2 * content::k_levels_per_set << " level files checked: "
        << (faults.empty() ? std::string("no faults") : std::to_string(faults.size()) + " fault(s)")
        << std::endl;
    return faults.empty() ? 0 : 1;
}

}  // namespace app
