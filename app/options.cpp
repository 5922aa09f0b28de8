/*
 * Reads the command line into Options and prints the texts that describe it. parse_options() makes
 * one pass from left to right, storing values as it goes, then checks which options need each
 * other. It returns the first error as a message, and the Options may by then be partly filled, so
 * a caller should drop them on error. A repeated option overwrites its earlier value.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

#include "app/scenario/script_text.h"
#include "engine/scene/scene_catalogue.h"

namespace app {

// The ranges quoted in this text (levels 1-20, vehicles 1-7, slips 0-3) are written out again in
// parse_options(), so a change to one needs the other.
const char* usage() {
    return "Usage: gravelmoor [options]\n"
           "Gravelmoor Rally: an off-road driving game.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text\n"
           "  --headless             run without a window\n"
           "  --script FILE          run a scenario script headless; exit 0 when every\n"
           "                         expectation holds, 1 when one fails, 2 when the\n"
           "                         script cannot be read or parsed\n"
           "  --script-help          print the scenario language\n"
           "  --list-scenes          print every scene --scene, load and expect scene take\n"
           "  --data-dir DIR         keep the saved progress and log in DIR\n"
           "  --scene NAME           start in this scene instead of the boot chain\n"
           "  --frames N             run N frames, then exit\n"
           "  --platform P           editor, desktop or android (default desktop)\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --screenshot FILE      write a PNG after --frames N frames and exit\n"
           "  --quality Q            full (default) or fast: fast lights with a cheaper\n"
           "                         highlight and one shadow tap, for slow machines\n"
           "  --verbose              show every log line on the console (by default it\n"
           "                         shows warnings and errors; the log file in the data\n"
           "                         directory always has everything)\n"
           "  --check-levels         check every level file; list each fault and exit 1\n"
           "                         when there is one\n"
           "  --autopilot SET N      the autopilot drives level N (1-20) of SET (night or\n"
           "                         snow), in the window or with --headless (which exits\n"
           "                         0 when it finishes within the time limit)\n"
           "  --keys                 with --autopilot: the key pilot drives instead, pressing\n"
           "                         the keys as a person does (full presses of 0.1 s or\n"
           "                         more, 0.25 s late, seeing only what the camera shows)\n"
           "  --vehicle N            with --autopilot: drive the garage's vehicle N (1-7)\n"
           "  --slips N              with --keys: the key pilot slips N times (0-3), pressing R\n"
           "                         just short of the checkpoint that ends each of the N\n"
           "                         longest legs, so a recovery's cost can be measured\n"
           "  --untimed              with --autopilot: run on past the level's time limit and\n"
           "                         report the time taken (how the limits are measured)\n"
           "  --demo                 attract mode: boot, menus, a level and its results\n"
           "                         play by themselves, over and over\n";
}

// Sorts pointers to the catalogue's entries, so the catalogue keeps its own order. Entries with
// build indices 2 and 0 and unindexed ones named B and A come out as #0, #2, A, B.
std::string scene_list(const engine::SceneCatalogue& catalogue) {
    std::vector<const engine::SceneEntry*> scenes;
    for (const auto& entry : catalogue.entries()) {
        scenes.push_back(&entry);
    }
    std::sort(scenes.begin(), scenes.end(), [](const auto* a, const auto* b) {
        const bool a_indexed = a->build_index >= 0;
        const bool b_indexed = b->build_index >= 0;
        // Splitting the two groups first means the comparison below sees either two indices or two
        // names, which keeps the ordering consistent.
        if (a_indexed != b_indexed) {
            return a_indexed;
        }
        return a_indexed ? a->build_index < b->build_index : a->name < b->name;
    });
    std::string out;
    for (const auto* scene : scenes) {
        if (scene->build_index >= 0) {
            out += "#" + std::to_string(scene->build_index) + " ";
        }
        out += scenario::as_written(scene->name) + "\n";
    }
    return out;
}

namespace {
// Accepts a string only when the whole of it is a decimal number that fits a long. "12x" fails
// because parsing stops before the end, and an empty string, a leading space or a leading plus
// fails in from_chars. After a failure such as "12x", out may already hold 12, so callers must go
// by the return value.
bool parse_long(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<std::string> parse_options(const std::vector<std::string>& args, Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not read that value as an option. It
        // takes the next argument whatever it looks like, which is how "--frames -5" reaches the
        // range check. At the end of the list it returns false and changes nothing.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) {
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--script-help") {
            out.script_help = true;
        } else if (a == "--list-scenes") {
            out.list_scenes = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!value(out.script)) {
                return "--script needs a file";
            }
            // A script runs without a window, so --script implies --headless.
            out.headless = true;
        } else if (a == "--data-dir") {
            if (!value(out.data_dir)) {
                return "--data-dir needs a directory";
            }
        } else if (a == "--scene") {
            if (!value(out.scene)) {
                return "--scene needs a scene name";
            }
        } else if (a == "--frames") {
            // -1 is the default that means no limit, and a negative number cannot be given
            // explicitly.
            if (!value(v) || !parse_long(v, out.frames) || out.frames < 0) {
                return "--frames needs a whole number >= 0";
            }
        } else if (a == "--platform") {
            if (!value(v) || !engine::parse_platform(v, out.platform)) {
                return "--platform takes editor, desktop or android";
            }
        } else if (a == "--window") {
            long w = 0;
            long h = 0;
            if (!value(v) || v.find('x') == std::string::npos) {
                return "--window takes WIDTHxHEIGHT, e.g. 1280x720";
            }
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2" as the height, which parse_long() refuses.
            const auto sep = v.find('x');
            if (!parse_long(v.substr(0, sep), w) || !parse_long(v.substr(sep + 1), h) || w < 320 ||
                h < 200 || w > 16384 || h > 16384) {
                return "--window takes WIDTHxHEIGHT between 320x200 and 16384x16384";
            }
            // The bounds checked above make the narrowing from long to int lossless.
            out.window_width = static_cast<int>(w);
            out.window_height = static_cast<int>(h);
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) {
                return "--screenshot needs a file";
            }
        } else if (a == "--quality") {
            if (!value(v) || (v != "full" && v != "fast")) {
                return "--quality takes full or fast";
            }
            out.fast_quality = v == "fast";
        } else if (a == "--check-levels") {
            out.check_levels = true;
        } else if (a == "--autopilot") {
            long n = 0;
            // The order of these tests matters: the set is read and checked before value(v) takes
            // the level, so the two arguments are consumed in turn. "night 21" parses as a number
            // and then fails the upper bound.
            if (!value(out.autopilot_set) ||
                (out.autopilot_set != "night" && out.autopilot_set != "snow") || !value(v) ||
                !parse_long(v, n) || n < 1 || n > 20) {
                return "--autopilot takes a course set (night or snow) and a level 1-20, e.g. "
                       "--autopilot night 7";
            }
            out.autopilot_level = static_cast<int>(n);
        } else if (a == "--keys") {
            out.keys = true;
        } else if (a == "--vehicle") {
            long n = 0;
            // 0 is refused because it stands for the stored choice. A vehicle above 0 therefore
            // means the option was given, which the check after the loop relies on.
            if (!value(v) || !parse_long(v, n) || n < 1 || n > 7) {
                return "--vehicle takes the garage's vehicle 1-7, e.g. --vehicle 3";
            }
            out.vehicle = static_cast<int>(n);
        } else if (a == "--slips") {
            long n = 0;
            // 0 is allowed and equals the default, so "--slips 0" passes without --keys.
            if (!value(v) || !parse_long(v, n) || n < 0 || n > 3) {
                return "--slips takes a number of slips 0-3, e.g. --slips 2";
            }
            out.slips = static_cast<int>(n);
        } else if (a == "--untimed") {
            out.untimed = true;
        } else if (a == "--demo") {
            out.demo = true;
        } else {
            // There are no positional arguments, so a stray word ends up here as well.
            return "unknown option '" + a + "' (see --help)";
        }
    }
    // These checks wait until the whole line is read, so --keys may come before --autopilot.
    if (out.keys && out.autopilot_set.empty()) {
        return "--keys goes with --autopilot SET N, e.g. --autopilot night 7 --keys";
    }
    // Testing for --keys is enough, since the check above has already tied --keys to --autopilot.
    if (out.slips > 0 && !out.keys) {
        return "--slips goes with --autopilot SET N --keys, e.g. --autopilot snow 8 --keys --slips "
               "2";
    }
    if ((out.vehicle > 0 || out.untimed) && out.autopilot_set.empty()) {
        return "--vehicle and --untimed go with --autopilot SET N, e.g. --autopilot night 7 "
               "--keys --vehicle 3";
    }
    return std::nullopt;
}

}  // namespace app
