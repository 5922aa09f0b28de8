#include "app/scenario/runner.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/session.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace scenario {

namespace reflect = engine::reflect;

namespace {

bool text_matches(const std::string& actual, const std::string& expected) {
    return reflect::matches(reflect::Value::of_text(actual), expected);
}

std::string in_quotes(const std::string& s) {
    return "\"" + s + "\"";
}

void print_tree(std::ostream& out, const engine::GameObject& o, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name()
        << (o.active_self() ? "" : " (inactive)");
    for (const auto& c : o.components()) {
        const reflect::ClassInfo* cls = reflect::Registry::global().class_of(*c);
        if (cls) {
            out << " [" << cls->name << "]";
        }
    }
    out << "\n";
    for (const engine::GameObject* child : o.children()) {
        print_tree(out, *child, depth + 1);
    }
}

}  // namespace

Runner::Runner(Script script, std::ostream& out) : script_(std::move(script)), out_(out) {
    app::Session::Config cfg;
    cfg.store = std::make_unique<engine::MemoryStore>();
    session_ = std::make_unique<app::Session>(std::move(cfg));
}

Runner::~Runner() = default;

void Runner::run_frames(long n) {
    for (long i = 0; i < n; ++i) {
        session_->engine().run_frame(frame_dt_);
    }
}

int Runner::run() {
    for (const Command& c : script_.commands) {
        std::string failure;
        if (!execute(c, failure)) {
            out_ << "FAILED line " << c.line << ": " << c.source << "\n  " << failure << "\n";
            return k_exit_failed;
        }
    }
    out_ << "passed: " << script_.commands.size() << " commands\n";
    return k_exit_passed;
}

bool Runner::execute(const Command& c, std::string& failure) {
    engine::Engine& eng = session_->engine();
    engine::ProgressStore& store = session_->store();
    const auto& args = c.args;

    // Service commands first: the ads SDK, consent package and Android side
    // own theirs.
    if (auto handled = session_->run_service_command(c, failure)) {
        return *handled;
    }

    auto resolve = [&](const std::string& path, reflect::Location& loc) {
        std::string error;
        if (!reflect::resolve(eng.world(), path, loc, error)) {
            failure = error;
            return false;
        }
        return true;
    };
    auto resolve_object = [&](const std::string& ref) -> engine::GameObject* {
        reflect::Location loc;
        if (!resolve(ref, loc)) {
            return nullptr;
        }
        engine::GameObject* o = reflect::object_of(loc);
        if (!o) {
            failure = ref + " is not an object (or is unset)";
        }
        return o;
    };
    auto one_instance = [&](const std::string& cls_ref) -> engine::Behaviour* {
        reflect::Location loc;
        if (!resolve(cls_ref, loc)) {
            return nullptr;
        }
        return loc.component;
    };

    switch (c.op) {
        case Op::platform: {
            engine::Platform p;
            engine::parse_platform(args[0], p);
            session_->set_platform(p);
            return true;
        }
        case Op::set_int:
            store.set_int(args[0], static_cast<int>(c.number));
            return true;
        case Op::set_string:
            store.set_string(args[0], args[1]);
            return true;
        case Op::boot:
            booted_ = true;
            if (!eng.scenes().load_now(0)) {
                failure = "there is no scene at build index 0";
                return false;
            }
            return true;
        case Op::load: {
            const bool ok = c.build_index >= 0 ? eng.scenes().load_now(c.build_index)
                                               : eng.scenes().load_now(args[0]);
            if (!ok) {
                failure = "no such scene: " + args[0];
            }
            return ok;
        }
        case Op::frames:
            run_frames(static_cast<long>(c.number));
            return true;
        case Op::seconds:
            run_frames(static_cast<long>(std::ceil(c.number / frame_dt_ - 1e-9)));
            return true;
        case Op::frame_dt:
            frame_dt_ = c.number;
            return true;
        case Op::time_scale:
            eng.time().time_scale = c.number;
            return true;
        case Op::call: {
            const std::string& target = args[0];
            const auto dot = target.find('.');
            engine::Behaviour* b = one_instance(target.substr(0, dot));
            if (!b) {
                return false;
            }
            const reflect::ClassInfo* cls = reflect::Registry::global().class_of(*b);
            const std::string op = target.substr(dot + 1);
            const reflect::OpInfo* info = cls->find_op(op);
            if (!info) {
                failure = cls->name + " has no public operation '" + op + "'";
                return false;
            }
            if (info->takes_argument && args.size() < 2) {
                failure = cls->name + "." + op + " takes an argument";
                return false;
            }
            return info->call(*b, args.size() > 1 ? args[1] : "", &failure);
        }
        case Op::set: {
            reflect::Location loc;
            if (!resolve(args[0], loc)) {
                return false;
            }
            return reflect::write(loc, args[1], failure);
        }
        case Op::click: {
            engine::GameObject* o = resolve_object(args[0]);
            if (!o) {
                return false;
            }
            if (auto* button = o->get_component<engine::Button>()) {
                if (!button->click()) {
                    failure = args[0] + " (" + o->name() +
                              ") cannot be pressed: it is hidden or not interactable";
                    return false;
                }
                return true;
            }
            if (auto* toggle = o->get_component<engine::Toggle>()) {
                if (!toggle->press()) {
                    failure = args[0] + " (" + o->name() + ") cannot be pressed: it is hidden";
                    return false;
                }
                return true;
            }
            failure = args[0] + " (" + o->name() + ") has no button";
            return false;
        }
        case Op::key_down:
            eng.input().set_key(static_cast<int>(c.number), true);
            return true;
        case Op::key_up:
            eng.input().set_key(static_cast<int>(c.number), false);
            return true;
        case Op::axis:
            eng.input().set_axis(args[0], static_cast<float>(c.number));
            return true;
        case Op::expect_scene: {
            if (c.build_index >= 0) {
                if (eng.scenes().active_build_index() != c.build_index) {
                    failure = "expected build index " + std::to_string(c.build_index) + ", saw " +
                              in_quotes(eng.scenes().active_scene_name()) + " (index " +
                              std::to_string(eng.scenes().active_build_index()) + ")";
                    return false;
                }
                return true;
            }
            if (eng.scenes().active_scene_name() != args[0]) {
                failure = "expected scene " + in_quotes(args[0]) + ", saw " +
                          in_quotes(eng.scenes().active_scene_name());
                return false;
            }
            return true;
        }
        case Op::expect_count: {
            const reflect::ClassInfo* cls = reflect::Registry::global().find(args[0]);
            if (!cls) {
                failure = "no game class named '" + args[0] + "'";
                return false;
            }
            const auto n = reflect::Registry::global().instances(eng.world(), *cls).size();
            if (static_cast<double>(n) != c.number) {
                failure = "expected " + args[1] + " live " + args[0] + ", saw " + std::to_string(n);
                return false;
            }
            return true;
        }
        case Op::expect_int: {
            auto e = store.find(args[0]);
            if (!e || e->type != engine::StoreValueType::integer ||
                e->int_value != static_cast<int>(c.number)) {
                failure = "expected " + args[0] + " = " + args[1] + ", saw " +
                          (!e ? std::string("missing")
                           : e->type == engine::StoreValueType::integer
                               ? std::to_string(e->int_value)
                               : "the string " + in_quotes(e->string_value));
                return false;
            }
            return true;
        }
        case Op::expect_string: {
            auto e = store.find(args[0]);
            if (!e || e->type != engine::StoreValueType::string ||
                !text_matches(e->string_value, args[1])) {
                failure = "expected " + args[0] + " = " + in_quotes(args[1]) + ", saw " +
                          (!e ? std::string("missing")
                           : e->type == engine::StoreValueType::string
                               ? in_quotes(e->string_value)
                               : "the integer " + std::to_string(e->int_value));
                return false;
            }
            return true;
        }
        case Op::expect_missing: {
            if (auto e = store.find(args[0])) {
                failure = "expected " + args[0] + " missing, saw " +
                          (e->type == engine::StoreValueType::integer ? std::to_string(e->int_value)
                                                                      : in_quotes(e->string_value));
                return false;
            }
            return true;
        }
        case Op::expect_active: {
            engine::GameObject* o = resolve_object(args[0]);
            if (!o) {
                return false;
            }
            const bool want = args[1] == "yes";
            if (o->active_self() != want) {
                failure = "expected " + o->name() + " active " + args[1] + ", saw " +
                          (o->active_self() ? "yes" : "no");
                return false;
            }
            return true;
        }
        case Op::expect_field: {
            reflect::Location loc;
            if (!resolve(args[0], loc)) {
                return false;
            }
            reflect::Value v;
            if (!reflect::read(loc, v, failure)) {
                return false;
            }
            bool ok = false;
            if (c.compare == Compare::equal) {
                ok = reflect::matches(v, args[1]);
            } else if (v.type == reflect::Value::Type::number) {
                ok = c.compare == Compare::less ? v.number < c.number : v.number > c.number;
            } else {
                failure = args[0] + " is not a number (" + v.to_string() + ")";
                return false;
            }
            if (!ok) {
                const char* rel = c.compare == Compare::equal  ? ""
                                  : c.compare == Compare::less ? "< "
                                                               : "> ";
                failure =
                    "expected " + args[0] + " " + rel + args.back() + ", saw " + v.to_string();
            }
            return ok;
        }
        case Op::expect_text: {
            engine::GameObject* o = resolve_object(args[0]);
            if (!o) {
                return false;
            }
            auto* t = o->get_component<engine::Text>();
            if (!t) {
                t = o->get_component_in_children<engine::Text>(true);
            }
            if (!t) {
                failure = o->name() + " has no text";
                return false;
            }
            if (!text_matches(t->text, args[1])) {
                failure = "expected text " + in_quotes(args[1]) + ", saw " + in_quotes(t->text);
                return false;
            }
            return true;
        }
        case Op::expect_log:
        case Op::expect_no_log: {
            const auto& lines = engine::log().captured();
            // The capture is a ring: log_cursor_ counts lines since the
            // script began, lines[0] is line `start` of them.
            const auto start = static_cast<std::size_t>(engine::log().captured_start());
            const std::size_t cursor = log_cursor_ > start ? log_cursor_ - start : 0;
            std::size_t found = lines.size();
            for (std::size_t i = cursor; i < lines.size(); ++i) {
                if (text_matches(lines[i].text, args[0])) {
                    found = i;
                    break;
                }
            }
            if (c.op == Op::expect_log) {
                if (found == lines.size()) {
                    failure = "no log line " + in_quotes(args[0]) + " at or after line " +
                              std::to_string(log_cursor_ + 1) + " of the log";
                    const std::size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
                    for (std::size_t i = std::max(from, cursor); i < lines.size(); ++i) {
                        failure += "\n    " + lines[i].text;
                    }
                    return false;
                }
                log_cursor_ = start + found;
                return true;
            }
            if (found != lines.size()) {
                failure = "unexpected log line " + in_quotes(lines[found].text);
                return false;
            }
            return true;
        }
        case Op::expect_time_scale:
            if (std::abs(eng.time().time_scale - c.number) > 1e-4) {
                failure = "expected time scale " + args[0] + ", saw " +
                          reflect::Value::of_number(eng.time().time_scale).to_string();
                return false;
            }
            return true;
        case Op::expect_url:
            if (!text_matches(eng.app().last_url(), args[0])) {
                failure = "expected the latest link " + in_quotes(args[0]) + ", saw " +
                          (eng.app().urls_opened() ? in_quotes(eng.app().last_url())
                                                   : std::string("no link opened"));
                return false;
            }
            return true;
        case Op::expect_sound: {
            engine::Behaviour* b = one_instance(args[0]);
            if (!b) {
                return false;
            }
            int played = 0;
            for (const auto& comp : b->game_object().components()) {
                if (auto* src = dynamic_cast<engine::AudioSource*>(comp.get())) {
                    played += src->one_shots_played();
                }
            }
            if (played != static_cast<int>(c.number)) {
                failure = "expected " + args[1] + " one-shots on " + b->game_object().name() +
                          ", saw " + std::to_string(played);
                return false;
            }
            return true;
        }
        case Op::print_store:
            for (const auto& e : store.entries()) {
                out_ << "  " << e.key << " = "
                     << (e.type == engine::StoreValueType::integer ? std::to_string(e.int_value)
                                                                   : in_quotes(e.string_value))
                     << "\n";
            }
            return true;
        case Op::print_log:
            for (const auto& l : engine::log().captured()) {
                out_ << "  " << (l.level == engine::LogLevel::error ? "[error] " : "") << l.text
                     << "\n";
            }
            return true;
        case Op::print_tree:
            out_ << "scene " << in_quotes(eng.scenes().active_scene_name()) << "\n";
            for (engine::GameObject* root : eng.world().roots()) {
                print_tree(out_, *root, 1);
            }
            return true;
        default:
            failure =
                std::string("'") + op_name(c.op) + "' needs a service this build does not have yet";
            return false;
    }
}

int run_script_file(const std::string& path, std::ostream& out) {
    auto parsed = parse_script_file(path);
    if (auto* err = std::get_if<ParseError>(&parsed)) {
        out << path << ": " << err->message << "\n";
        return Runner::k_exit_bad_script;
    }
    engine::log().clear_capture();
    Runner runner(std::move(std::get<Script>(parsed)), out);
    return runner.run();
}

}  // namespace scenario
