// The commands of the language that belong to the game itself: setting up,
// running frames, acting as the player, reading the store, the scene tree,
// fields and the log. Service commands live with their session plug-ins.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/scenario/command_row.h"
#include "app/scenario/command_table.h"
#include "app/scenario/input_names.h"
#include "app/scenario/runner.h"
#include "app/scenario/script_text.h"
#include "app/session.h"
#include "engine/audio/audio_source.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/platform/device_state.h"
#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace scenario {

namespace {

namespace reflect = engine::reflect;

// The help text, the message of the check and the printed language each spell this limit out as
// 100, so a change here needs those strings changed too.
constexpr double k_max_time_scale = 100.0;

// Looks the path up in the session's world as it is at this moment. Commands call it each time
// they run and keep no Location between them, since frames and scene loads in between can replace
// the objects.
bool resolve(Runner& run, const std::string& path, reflect::Location& loc, std::string& failure) {
    engine::Engine& eng = run.session().engine();
    return reflect::resolve(eng.world(), eng.classes(), path, loc, failure);
}

// Null means the command has failed. Either the path did not resolve, and the reason comes from
// reflect::resolve, or it resolved to something that is not an object, and the reason is written
// here.
engine::GameObject* resolve_object(Runner& run, const std::string& ref, std::string& failure) {
    reflect::Location loc;
    if (!resolve(run, ref, loc, failure)) {
        return nullptr;
    }
    engine::GameObject* o = reflect::object_of(loc);
    if (!o) {
        failure = ref + " is not an object (or is unset)";
    }
    return o;
}

// Expects a reference with no field after it, such as `CLASS` or `CLASS#2`; `call` cuts its
// operation off before coming here. The callers treat null as a failed command.
engine::Behaviour* one_instance(Runner& run, const std::string& cls_ref, std::string& failure) {
    reflect::Location loc;
    if (!resolve(run, cls_ref, loc, failure)) {
        return nullptr;
    }
    return loc.component;
}

// Integers are printed bare and strings in quotes, so the integer 5 and the string "5" can be told
// apart in a listing or a failure.
std::string store_value(const engine::StoreEntry& e) {
    return e.type == engine::StoreValueType::integer ? std::to_string(e.int_value)
                                                     : quote(e.string_value);
}

// Prints a parent before its children, two spaces further in for each level. The caller starts
// roots at depth 1, so a root is indented by 2 and its grandchild by 6. The inactive mark is the
// object's own flag, so a child of an inactive parent can appear without it.
void print_tree(std::ostream& out, const reflect::Registry& classes, const engine::GameObject& o,
                int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name()
        << (o.active_self() ? "" : " (inactive)");
    for (const auto& c : o.components()) {
        // A component with no registered class is left out of the line.
        if (const reflect::ClassInfo* cls = classes.class_of(*c)) {
            out << " [" << cls->name << "]";
        }
    }
    out << "\n";
    for (const engine::GameObject* child : o.children()) {
        print_tree(out, classes, *child, depth + 1);
    }
}

// CLASS.OP must name a registered class and one of its operations, with an
// argument exactly when the operation takes one.
std::string check_call(Command& c, ParseState& state) {
    // The argument kind has already been checked as NAME.NAME, so the dot is there. `CLASS#2.OP`
    // splits into the head `CLASS#2`, the class name `CLASS` and the operation `OP`.
    const std::string& target = c.args[0];
    const std::size_t dot = target.find('.');
    const std::string head = target.substr(0, dot);
    // Without a '#', find returns npos and substr keeps the whole head.
    const std::string cls_name = head.substr(0, head.find('#'));
    const std::string op = target.substr(dot + 1);
    const auto& registry = *state.classes;
    const reflect::ClassInfo* cls = registry.find(cls_name);
    // Only the class is checked here. Whether an instance is live, or the Nth one exists, depends
    // on the frames run before this line, so the run step finds that out.
    if (!cls) {
        std::vector<std::string> names;
        for (const auto& info : registry.classes()) {
            names.push_back(info.name);
        }
        return unknown("game class", cls_name, names, "classes", "--script-help");
    }
    const reflect::OpInfo* info = cls->find_op(op);
    if (!info) {
        std::vector<std::string> names;
        for (const auto& o : cls->ops) {
            names.push_back(o.name);
        }
        return cls->name + " has no public operation " + named(op) +
               (names.empty() ? std::string(" (it has none)")
                              : suggestion(op, names, "its operations"));
    }
    // The parser accepts one or two arguments because ARG is optional. The operation decides which
    // of the two is right, and testing it here makes a wrong count a parse error instead of a
    // failure halfway through the script.
    if (info->takes_argument && c.args.size() < 2) {
        return cls->name + "." + op + " takes an argument; usage: call CLASS.OP [ARG]";
    }
    if (!info->takes_argument && c.args.size() > 1) {
        return cls->name + "." + op + " takes no argument, got " + named(c.args[1]);
    }
    return {};
}

// Two arguments compare for equality with raw text; three with "<" or ">"
// in the middle compare numerically.
std::string check_expect_field(Command& c, ParseState&) {
    // With two arguments the second is the expected value as text, even when it is "<" itself.
    // c.number is not set, and the run step does not read it in that form.
    if (c.args.size() == 2) {
        return {};
    }
    if (c.args[1] != "<" && c.args[1] != ">") {
        return "'expect field' with three arguments needs '<' or '>' in the middle, got " +
               named(c.args[1]) +
               "; usage: expect field PATH VALUE | expect field PATH < X | expect field PATH > X";
    }
    // The third argument is declared as text, so its number has to be parsed here.
    const std::string& x = c.args[2];
    char* end = nullptr;
    const double v = std::strtod(x.c_str(), &end);
    // The whole text must be a finite number. `3px` stops at the 'p', and `1e999` and `nan`
    // convert but are not finite. Empty text needs its own test, because strtod then leaves `end`
    // at the terminating zero, as it does after a full match.
    if (x.empty() || *end != '\0' || !std::isfinite(v)) {
        return "'expect field' needs a number for X, got " + named(x);
    }
    c.number = v;
    return {};
}

// Serves both `expect log` and `expect no-log`; `want` says which. The two search the same range,
// from the runner's cursor to the newest captured line, but only a wanted line that is found moves
// the cursor.
bool run_expect_log(Runner& run, const Command& c, std::string& failure, bool want) {
    const auto& lines = engine::log().captured();
    // The capture is a ring: the runner's cursor counts lines since the
    // script began, and lines[0] is line `start` of them.
    const auto start = static_cast<std::size_t>(engine::log().captured_start());
    const std::size_t cursor = run.log_cursor() > start ? run.log_cursor() - start : 0;
    // lines.size() stands for "not found", as it is one past the last valid index.
    std::size_t found = lines.size();
    for (std::size_t i = cursor; i < lines.size(); ++i) {
        if (text_matches(lines[i].text, c.args[0])) {
            found = i;
            break;
        }
    }
    if (!want) {
        if (found != lines.size()) {
            failure = "unexpected log line " + quote(lines[found].text);
            return false;
        }
        return true;
    }
    if (found == lines.size()) {
        failure = "no log line " + quote(c.args[0]) + " at or after line " +
                  std::to_string(run.log_cursor() + 1) + " of the log";
        // Shows at most the last eight lines, and none from before the cursor, as those were not
        // searched. With 30 lines and the cursor at index 25, `from` is 22 and indices 25 to 29
        // are printed.
        const std::size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
        for (std::size_t i = std::max(from, cursor); i < lines.size(); ++i) {
            failure += "\n    " + lines[i].text;
        }
        return false;
    }
    // The cursor stops on the matched line, not after it. The same `expect log` twice in a row can
    // therefore hold on a single line, and an `expect no-log` of that text right after it fails.
    // With start 100 and found 23 the cursor becomes 123.
    run.set_log_cursor(start + found);
    return true;
}

}  // namespace

// Each row is a CommandSpec with up to two functions. `check` runs while the script is parsed and
// sees only the command and the ParseState; `run` gets the Runner and may touch the session. Both
// are plain function pointers, so the lambdas cannot capture. The fields must stand in the order
// CommandSpec declares them, and a row without `.check` leaves it null. The verbs, usages and
// labels are views, so they need text that lives as long as the table, as literals do.
void add_core_commands(CommandTable& table) {
    table.add({
        // Setting up.
        {
            .verb = "platform",
            .usage = "platform editor|desktop|android",
            .help = "before boot; default desktop",
            .section = Section::setup,
            .args = {{"PLATFORM", Arg::choice, "editor|desktop|android"}},
            // The platform decides which services boot brings up; switching it
            // afterwards would leave a half-desktop, half-android game.
            .check = [](Command&, ParseState& state) -> std::string {
                // An empty string means the line is accepted. boot_line is 0 until a `boot` has
                // been parsed, which makes this a rule about the order of lines in the script, not
                // about the state of the session.
                return state.boot_line == 0 ? std::string()
                                            : "'platform' must come before 'boot' (line " +
                                                  std::to_string(state.boot_line) + ")";
            },
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    engine::Platform p{};
                    // The result is not tested, because the argument's choices have already
                    // limited the word to the three platforms.
                    engine::parse_platform(c.args[0], p);
                    run.session().set_platform(p);
                    return true;
                },
        },
        {
            .verb = "set-int",
            .usage = "set-int KEY N",
            .help = "write an integer into the store",
            .section = Section::setup,
            .args = {{"KEY", Arg::name}, {"N", Arg::whole}},
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // Arg::whole lets through only integers that fit 32 bits. A double holds each
                    // of those exactly, so the cast loses nothing.
                    run.session().store().set_int(c.args[0], static_cast<int>(c.number));
                    return true;
                },
        },
        {
            .verb = "set-string",
            .usage = "set-string KEY TEXT",
            .help = "write a string into the store",
            .section = Section::setup,
            .args = {{"KEY", Arg::name}, {"TEXT"}},
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // TEXT has the default kind, Arg::text, so an empty string is accepted and
                    // written as one. KEY is an Arg::name and cannot be empty.
                    run.session().store().set_string(c.args[0], c.args[1]);
                    return true;
                },
        },
        {
            .verb = "boot",
            .usage = "boot",
            .help = "start at build index 0",
            .section = Section::setup,
            .check = [](Command& c, ParseState& state) -> std::string {
                // Only the first `boot` is recorded. A later one is allowed and leaves the line
                // number alone, so the message of `platform` names the first.
                if (state.boot_line == 0) {
                    state.boot_line = c.line;
                }
                return {};
            },
            .run =
                [](Runner& run, const Command&, std::string& failure) {
                    // Builds the scene between frames and runs none, so a script has to ask for
                    // frames before it can expect anything that happens in one.
                    if (!run.session().engine().scenes().load_now(0)) {
                        failure = "there is no scene at build index 0";
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "load",
            .usage = "load SCENE | load #INDEX",
            .help = "load a scene at once (--list-scenes names them)",
            .section = Section::setup,
            .args = {{"SCENE", Arg::scene}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    auto& scenes = run.session().engine().scenes();
                    // A build_index of 0 or more selects the scene by index; a negative one means
                    // the scene was given by name.
                    const bool ok = c.build_index >= 0 ? scenes.load_now(c.build_index)
                                                       : scenes.load_now(c.args[0]);
                    if (!ok) {
                        failure = "no such scene: " + c.args[0];
                    }
                    return ok;
                },
        },

        // Running frames.
        {
            .verb = "frames",
            .usage = "frames N",
            .help = "run N frames",
            .section = Section::time,
            .args = {{"N", Arg::frames}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    // The argument kind has held the count to 0..k_max_frames, so it fits a long.
                    return run.run_frames(static_cast<long>(c.number), failure);
                },
        },
        {
            .verb = "seconds",
            .usage = "seconds S",
            .help = "run frames for S seconds of unscaled real time",
            .section = Section::time,
            .args = {{"S", Arg::non_negative}},
            .check = [](Command& c, ParseState& state) -> std::string {
                // Applies the limit of `frames` to a length of time, using the frame time the
                // script has set up to this line. At 1/60 s, 10000000 frames last about 166667 s;
                // after `frame-dt 0.0001` they last 1000 s, so `seconds 2000` is refused there and
                // accepted before it.
                if (static_cast<double>(k_max_frames) * state.frame_dt < c.number) {
                    const auto number = [](double x) {
                        return reflect::Value::of_number(x).to_string();
                    };
                    return "'seconds' runs at most " + std::to_string(k_max_frames) +
                           " frames a line (" +
                           number(static_cast<double>(k_max_frames) * state.frame_dt) +
                           " s at a frame time of " + number(state.frame_dt) + " s), got " +
                           named(c.args[0]);
                }
                return {};
            },
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    // Converts with the runner's own frame time, which the run step of an earlier
                    // `frame-dt` has set. The check above had to use the copy in ParseState, as
                    // nothing has run at that point.
                    return run.run_frames(frames_for(c.number, run.frame_dt()), failure);
                },
        },
        {
            .verb = "frame-dt",
            .usage = "frame-dt S",
            .help = "the real time of each later frame (0.0001..1; default 1/60)",
            .section = Section::time,
            .args = {{"S", Arg::decimal}},
            .check = [](Command& c, ParseState& state) -> std::string {
                // Both ends are allowed. The message and the help spell the limits as numbers, so
                // they have to follow the two constants.
                if (!(c.number >= k_min_frame_dt && c.number <= k_max_frame_dt)) {
                    return "'frame-dt' needs a number from 0.0001 to 1 for S, got " +
                           named(c.args[0]);
                }
                // Kept for the check of later `seconds` lines. Without it they would be measured
                // against the frame time from before this line.
                state.frame_dt = c.number;
                return {};
            },
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // The same value again, this time for the frames themselves: the check changes
                    // only what the parser knows.
                    run.set_frame_dt(c.number);
                    return true;
                },
        },
        {
            .verb = "time-scale",
            .usage = "time-scale X",
            .help = "set the global time scale (0..100)",
            .section = Section::time,
            .args = {{"X", Arg::decimal}},
            .check = [](Command& c, ParseState&) -> std::string {
                // Both 0, which stops scaled time, and 100 are allowed.
                if (!(c.number >= 0 && c.number <= k_max_time_scale)) {
                    return "'time-scale' needs a number from 0 to 100 for X, got " +
                           named(c.args[0]);
                }
                return {};
            },
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // Changes scaled time only. `seconds` works from the runner's frame time, so
                    // it runs as many frames at a scale of 0 as at 1.
                    run.session().engine().time().time_scale = c.number;
                    return true;
                },
        },

        // Acting as the player.
        {
            .verb = "call",
            .usage = "call CLASS.OP [ARG]",
            .help = "call a public operation of the one live CLASS",
            .section = Section::act,
            .args = {{"CLASS.OP", Arg::member}, {"ARG", Arg::text, {}, Need::optional}},
            .check = check_call,
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    const std::string& target = c.args[0];
                    const auto dot = target.find('.');
                    // Everything before the dot goes in, with any `#N`, so the instance picked is
                    // the one the script names.
                    engine::Behaviour* b = one_instance(run, target.substr(0, dot), failure);
                    if (!b) {
                        return false;
                    }
                    // The class comes from the live component. That the class and the operation
                    // exist was settled by check_call; what parsing could not know is whether
                    // there is an instance, which is tested above.
                    const reflect::ClassInfo* cls = run.session().engine().classes().class_of(*b);
                    const reflect::OpInfo* info = cls->find_op(target.substr(dot + 1));
                    // An operation that takes no argument is handed empty text. Its result is the
                    // result of the command, so an operation that returns false ends the
                    // expectation with the reason it put in `failure`.
                    return info->call(*b, c.args.size() > 1 ? c.args[1] : "", &failure);
                },
        },
        {
            .verb = "set",
            .usage = "set PATH VALUE",
            .help = "write a registered field (numbers, booleans, text)",
            .section = Section::act,
            .args = {{"PATH", Arg::name}, {"VALUE"}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    reflect::Location loc;
                    // The write happens only when the path has resolved. If it has not, `failure`
                    // keeps the reason from the lookup.
                    return resolve(run, c.args[0], loc, failure) &&
                           reflect::write(loc, c.args[1], failure);
                },
        },
        {
            .verb = "click",
            .usage = "click REF",
            .help = "press the UI button REF refers to",
            .section = Section::act,
            .args = {{"REF", Arg::name}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    engine::GameObject* o = resolve_object(run, c.args[0], failure);
                    if (!o) {
                        return false;
                    }
                    // The button is tried before the toggle. On an object that has both, the
                    // button decides alone: if it refuses the press, the toggle is not tried.
                    if (auto* button = o->get_component<engine::Button>()) {
                        if (!button->click()) {
                            failure = c.args[0] + " (" + o->name() +
                                      ") cannot be pressed: it is hidden or not interactable";
                            return false;
                        }
                        return true;
                    }
                    if (auto* toggle = o->get_component<engine::Toggle>()) {
                        // Pressed through the toggle's own method, at once and between frames, as
                        // with a button. A refusal fails the command.
                        if (!toggle->press()) {
                            failure =
                                c.args[0] + " (" + o->name() + ") cannot be pressed: it is hidden";
                            return false;
                        }
                        return true;
                    }
                    // Reached when the object has neither a button nor a toggle. The message gives
                    // the path and the object's name, as a path can lead to an object other than
                    // the one the script meant.
                    failure = c.args[0] + " (" + o->name() + ") has no button";
                    return false;
                },
        },
        {
            .verb = "click-gui",
            .usage = "click-gui LABEL",
            .help = "press the immediate-mode button LABEL\nin the next GUI pass",
            .section = Section::act,
            .args = {{"LABEL", Arg::name}},
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // Hands the label over for the next GUI pass, so the command succeeds before
                    // it is known whether such a button exists. A script has to run a frame before
                    // it can expect the effect.
                    run.press_gui(c.args[0], c);
                    return true;
                },
        },
        {
            .verb = "key-down",
            .usage = "key-down KEY",
            .help =
                "hold a key (engine key code, or a name:\nspace, escape, enter, up, a, f3, ...)",
            .section = Section::act,
            .args = {{"KEY", Arg::key}},
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // Pressed on the session's devices, as the window's keyboard
                    // presses it: the arrows and WASD reach the drive through the
                    // same layer that turns them into axes for a player.
                    // A controller button is pressed on the session's pad.
                    engine::DeviceState& d = run.session().devices();
                    // The parser has already turned a key name into its code. Codes from pad_first
                    // to pad_last, both included, go to the pad, and the others index the keyboard
                    // array. Nothing here lets go again: the key stays held through later frames
                    // until a `key-up`.
                    const int code = static_cast<int>(c.number);
                    if (code >= engine::key::pad_first && code <= engine::key::pad_last) {
                        d.pad.set_held(code, true);
                    } else {
                        d.keys[static_cast<std::size_t>(c.number)] = true;
                    }
                    return true;
                },
        },
        {
            .verb = "key-up",
            .usage = "key-up KEY",
            .help = "release a key",
            .section = Section::act,
            .args = {{"KEY", Arg::key}},
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    engine::DeviceState& d = run.session().devices();
                    // Has to split the codes exactly as `key-down` does. Otherwise a pad button
                    // would be cleared in the keyboard array and stay held on the pad. Releasing a
                    // key that is not held changes nothing.
                    const int code = static_cast<int>(c.number);
                    if (code >= engine::key::pad_first && code <= engine::key::pad_last) {
                        d.pad.set_held(code, false);
                    } else {
                        d.keys[static_cast<std::size_t>(c.number)] = false;
                    }
                    return true;
                },
        },
        {
            .verb = "axis",
            .usage = "axis NAME VALUE",
            .help = "set a named input axis (Horizontal, Vertical,\n\"Mouse X\", \"Mouse Y\", "
                    "\"Mouse ScrollWheel\"), held within its range",
            .section = Section::act,
            .args = {{"NAME", Arg::axis}, {"VALUE", Arg::decimal}},
            // A value past the axis's travel is held at its end, as a stick
            // pushed too far is: the game never sees more than full throttle.
            .run =
                [](Runner& run, const Command& c, std::string&) {
                    // The axis name was checked at parse time, so the lookup is not tested for
                    // null. With the documented ranges, `axis Vertical 3` becomes 1 and `axis
                    // "Mouse X" -2000` becomes -1000.
                    const double limit = find_axis(c.args[0])->limit;
                    const auto value = static_cast<float>(std::clamp(c.number, -limit, limit));
                    engine::Input& input = run.session().engine().input();
                    // Control axes travel -1..1; pointer motion has a wider range.
                    if (limit > 1.0) {
                        input.set_motion_axis(c.args[0], value);
                    } else {
                        input.set_axis(c.args[0], value);
                    }
                    // Read at once, and held through the frames that follow.
                    run.axes().hold(c.args[0], value, limit > 1.0);
                    return true;
                },
        },

        // Expectations.
        {
            .verb = "expect scene",
            .usage = "expect scene NAME | expect scene #INDEX",
            .help = "the active scene",
            .section = Section::expect,
            .args = {{"NAME", Arg::scene}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    const auto& scenes = run.session().engine().scenes();
                    // As in `load`, a build_index of 0 or more means the scene was given by index,
                    // and only the index is compared.
                    if (c.build_index >= 0) {
                        if (scenes.active_build_index() != c.build_index) {
                            failure = "expected build index " + std::to_string(c.build_index) +
                                      ", saw " + quote(scenes.active_scene_name()) + " (index " +
                                      std::to_string(scenes.active_build_index()) + ")";
                            return false;
                        }
                        return true;
                    }
                    if (scenes.active_scene_name() != c.args[0]) {
                        failure = "expected scene " + quote(c.args[0]) + ", saw " +
                                  quote(scenes.active_scene_name());
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect count",
            .usage = "expect count CLASS N",
            .help = "live instances of a game class",
            .section = Section::expect,
            .args = {{"CLASS", Arg::name}, {"N", Arg::count}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    engine::Engine& eng = run.session().engine();
                    // The name is looked up when the command runs, so a misspelt class fails here
                    // and not at parse time. It is taken as written: `#N`, which `call` strips
                    // off, is not understood.
                    const reflect::ClassInfo* cls = eng.classes().find(c.args[0]);
                    if (!cls) {
                        failure = "no game class named '" + c.args[0] + "'";
                        return false;
                    }
                    const auto n = eng.classes().instances(eng.world(), *cls).size();
                    // Compared as doubles because the parsed argument is one. Counts of this size
                    // are exact in a double, so equality is reliable.
                    if (static_cast<double>(n) != c.number) {
                        failure = "expected " + c.args[1] + " live " + c.args[0] + ", saw " +
                                  std::to_string(n);
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect int",
            .usage = "expect int KEY N",
            .help = "a store entry holds the integer N",
            .section = Section::expect,
            .args = {{"KEY", Arg::name}, {"N", Arg::whole}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    auto e = run.session().store().find(c.args[0]);
                    // A missing entry, a string and a different integer all fail. The string "5"
                    // does not satisfy `expect int KEY 5`.
                    if (!e || e->type != engine::StoreValueType::integer ||
                        e->int_value != static_cast<int>(c.number)) {
                        // The missing case has to come first, as the other two read through `e`.
                        failure = "expected " + c.args[0] + " = " + c.args[1] + ", saw " +
                                  (!e ? std::string("missing")
                                   : e->type == engine::StoreValueType::integer
                                       ? std::to_string(e->int_value)
                                       : "the string " + quote(e->string_value));
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect string",
            .usage = "expect string KEY TEXT",
            .help = "a store entry holds the string TEXT",
            .section = Section::expect,
            .args = {{"KEY", Arg::name}, {"TEXT"}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    auto e = run.session().store().find(c.args[0]);
                    // The mirror of `expect int`: the entry must be a string, so the integer 5
                    // does not satisfy TEXT 5. The text may end in `*` to match a beginning, which
                    // makes `abc*` accept "abcdef".
                    if (!e || e->type != engine::StoreValueType::string ||
                        !text_matches(e->string_value, c.args[1])) {
                        failure = "expected " + c.args[0] + " = " + quote(c.args[1]) + ", saw " +
                                  (!e ? std::string("missing")
                                   : e->type == engine::StoreValueType::string
                                       ? quote(e->string_value)
                                       : "the integer " + std::to_string(e->int_value));
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect missing",
            .usage = "expect missing KEY",
            .help = "the store has no entry KEY",
            .section = Section::expect,
            .args = {{"KEY", Arg::name}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    // Any entry counts, whatever its type or value: a key that holds 0 or an empty
                    // string is not missing.
                    if (auto e = run.session().store().find(c.args[0])) {
                        failure = "expected " + c.args[0] + " missing, saw " + store_value(*e);
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect active",
            .usage = "expect active REF yes|no",
            .help = "the object's own active flag",
            .section = Section::expect,
            .args = {{"REF", Arg::name}, {"STATE", Arg::choice, "yes|no"}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    engine::GameObject* o = resolve_object(run, c.args[0], failure);
                    if (!o) {
                        return false;
                    }
                    // The choices admit only `yes` and `no`, so anything other than `yes` is `no`.
                    const bool want = c.args[1] == "yes";
                    if (o->active_self() != want) {
                        failure = "expected " + o->name() + " active " + c.args[1] + ", saw " +
                                  (o->active_self() ? "yes" : "no");
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect field",
            .usage = "expect field PATH VALUE | expect field PATH < X | expect field PATH > X",
            .help = "a registered field or engine property",
            .section = Section::expect,
            .args = {{"PATH", Arg::name}, {"VALUE"}, {"X", Arg::text, {}, Need::optional}},
            .check = check_expect_field,
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    reflect::Location loc;
                    if (!resolve(run, c.args[0], loc, failure)) {
                        return false;
                    }
                    // Finding the place and reading it are separate steps, and each can fail with
                    // a reason of its own, which is passed on as it is.
                    reflect::Value v;
                    if (!reflect::read(loc, v, failure)) {
                        return false;
                    }
                    // check_expect_field has settled the form: with three arguments the middle one
                    // is "<" or ">" and c.number holds X.
                    const bool compare = c.args.size() == 3;
                    bool ok = false;
                    if (!compare) {
                        // Compares the value with the raw text, so this form also covers values
                        // that are not numbers.
                        ok = reflect::matches(v, c.args[1]);
                    } else if (v.type == reflect::Value::Type::number) {
                        // Both comparisons are strict and allow no tolerance: a field that holds 5
                        // satisfies neither `< 5` nor `> 5`.
                        ok = c.args[1] == "<" ? v.number < c.number : v.number > c.number;
                    } else {
                        // Order is defined here for numbers only. Text or a vector fails the
                        // command with a message that shows the value, instead of counting as not
                        // less.
                        failure = c.args[0] + " is not a number (" + v.to_string() + ")";
                        return false;
                    }
                    if (!ok) {
                        // Repeats the operator only in the three-argument form: `expected PATH <
                        // 3, saw 4` against `expected PATH 3, saw 4`. args.back() is the expected
                        // value in both.
                        failure = "expected " + c.args[0] + " " + (compare ? c.args[1] + " " : "") +
                                  c.args.back() + ", saw " + v.to_string();
                    }
                    return ok;
                },
        },
        {
            .verb = "expect text",
            .usage = "expect text REF TEXT",
            .help = "the text shown on REF or its first child with text",
            .section = Section::expect,
            .args = {{"REF", Arg::name}, {"TEXT"}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    engine::GameObject* o = resolve_object(run, c.args[0], failure);
                    if (!o) {
                        return false;
                    }
                    auto* t = o->get_component<engine::Text>();
                    // The object's own text wins. The search below it lets REF name a control
                    // whose label sits on a child object.
                    if (!t) {
                        t = o->get_component_in_children<engine::Text>(true);
                    }
                    if (!t) {
                        failure = o->name() + " has no text";
                        return false;
                    }
                    if (!text_matches(t->text, c.args[1])) {
                        failure = "expected text " + quote(c.args[1]) + ", saw " + quote(t->text);
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect log",
            .usage = "expect log TEXT",
            .help = "a line equal to TEXT at or after the last line matched",
            .section = Section::expect,
            .args = {{"TEXT"}},
            .run = [](Runner& run, const Command& c,
                      std::string& failure) { return run_expect_log(run, c, failure, true); },
        },
        {
            .verb = "expect no-log",
            .usage = "expect no-log TEXT",
            .help = "no such line at or after the last line matched",
            .section = Section::expect,
            .args = {{"TEXT"}},
            .run = [](Runner& run, const Command& c,
                      std::string& failure) { return run_expect_log(run, c, failure, false); },
        },
        {
            .verb = "expect time-scale",
            .usage = "expect time-scale X",
            .help = "the global time scale",
            .section = Section::expect,
            .args = {{"X", Arg::decimal}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    const double scale = run.session().engine().time().time_scale;
                    // The tolerance takes up rounding between the value written and the one read
                    // back: against 0.5, a scale of 0.50005 holds and 0.5002 does not.
                    if (std::abs(scale - c.number) > 1e-4) {
                        failure = "expected time scale " + c.args[0] + ", saw " +
                                  reflect::Value::of_number(scale).to_string();
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect url",
            .usage = "expect url TEXT",
            .help = "the latest link opened",
            .section = Section::expect,
            .args = {{"TEXT"}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    const auto& app = run.session().engine().app();
                    // Looks at the latest link only; an earlier one that matched no longer counts.
                    // The message asks urls_opened() so that it can say that no link was opened
                    // rather than quote an empty address.
                    if (!text_matches(app.last_url(), c.args[0])) {
                        failure = "expected the latest link " + quote(c.args[0]) + ", saw " +
                                  (app.urls_opened() ? quote(app.last_url())
                                                     : std::string("no link opened"));
                        return false;
                    }
                    return true;
                },
        },
        {
            .verb = "expect sound",
            .usage = "expect sound CLASS N",
            .help = "one-shots played by CLASS's object so far",
            .section = Section::expect,
            .args = {{"CLASS", Arg::name}, {"N", Arg::count}},
            .run =
                [](Runner& run, const Command& c, std::string& failure) {
                    // The class serves to find an object. The sounds are then counted on that
                    // object, whichever of its components played them.
                    engine::Behaviour* b = one_instance(run, c.args[0], failure);
                    if (!b) {
                        return false;
                    }
                    // Adds up all audio sources on the object itself, so two sources with 2 and 3
                    // one-shots give 5. Sources on child objects are not included.
                    int played = 0;
                    for (const auto& comp : b->game_object().components()) {
                        // The list mixes components of all kinds; the cast gives null for those
                        // that are not audio sources.
                        if (auto* src = dynamic_cast<engine::AudioSource*>(comp.get())) {
                            played += src->one_shots_played();
                        }
                    }
                    // The total must match exactly and is not reset by this command. After `expect
                    // sound CLASS 2`, one more sound makes the next expected number 3, not 1.
                    if (played != static_cast<int>(c.number)) {
                        failure = "expected " + c.args[1] + " one-shots on " +
                                  b->game_object().name() + ", saw " + std::to_string(played);
                        return false;
                    }
                    return true;
                },
        },

        // Looking around.
        {
            .verb = "print store",
            .usage = "print store",
            .help = "every store entry",
            .section = Section::print,
            .run =
                [](Runner& run, const Command&, std::string&) {
                    // Written to the runner's output in the order the store lists its entries. It
                    // expects nothing, so it cannot fail the script.
                    for (const auto& e : run.session().store().entries()) {
                        run.out() << "  " << e.key << " = " << store_value(e) << "\n";
                    }
                    return true;
                },
        },
        {
            .verb = "print log",
            .usage = "print log",
            .help = "the log so far",
            .section = Section::print,
            .run =
                [](Runner& run, const Command&, std::string&) {
                    // Prints what the capture still holds; in a long run the oldest lines may have
                    // left the ring. The log cursor is not moved, so printing does not affect a
                    // later `expect log`.
                    for (const auto& l : engine::log().captured()) {
                        run.out() << "  " << (l.level == engine::LogLevel::error ? "[error] " : "")
                                  << l.text << "\n";
                    }
                    return true;
                },
        },
        {
            .verb = "print tree",
            .usage = "print tree",
            .help = "the scene's objects and their game classes",
            .section = Section::print,
            .run =
                [](Runner& run, const Command&, std::string&) {
                    auto& eng = run.session().engine();
                    run.out() << "scene " << quote(eng.scenes().active_scene_name()) << "\n";
                    // Roots start at depth 1 so that they stand indented under the scene line.
                    for (engine::GameObject* root : eng.world().roots()) {
                        print_tree(run.out(), run.session().engine().classes(), *root, 1);
                    }
                    return true;
                },
        },
    });
}

}  // namespace scenario
