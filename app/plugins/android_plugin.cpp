// Attaches the Android side (the Java runtime and the desktop dialog-and-
// toast utility class) to every session and owns the scenario commands that
// read it: `expect toast`, `expect java` and, for native dialogs,
// `expect dialog` (the consent package's own dialogs are its plug-in's to
// answer).
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/app/services.h"
#include "engine/reflect/value.h"
#include "services/android/call_activity.h"
#include "services/android/java_runtime.h"
#include "services/consent/consent_package.h"

namespace app {

namespace {

bool text_matches(const std::string& actual, const std::string& expected) {
    return engine::reflect::matches(engine::reflect::Value::of_text(actual), expected);
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string describe(const android::JavaCall& call) {
    std::string s = call.class_name + "." + call.member + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        s += (i ? ", " : "") + (call.args[i].is_string() ? quoted(call.args[i].to_string())
                                                         : call.args[i].to_string());
    }
    return s + ")";
}

class AndroidPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        runtime_ = std::make_unique<android::JavaRuntime>();
        android::CallActivity::Clock clock;
        if (session.headless()) {
            engine::Engine* eng = &session.engine();
            clock = [eng] { return eng->time().unscaled_time; };
        }
        activity_ = std::make_unique<android::CallActivity>(*runtime_, std::move(clock));
        attached_.push_back(session.engine().add_system(runtime_.get()));
        attached_.push_back(engine::add_overlay_layer(activity_.get()));
    }

    void detach(Session& /*session*/) override {
        attached_.clear();
        activity_.reset();
        runtime_.reset();
    }

    std::optional<bool> run_command(Session& /*session*/, const scenario::Command& c,
                                    std::string& failure) override {
        switch (c.op) {
            case scenario::Op::expect_toast: {
                const auto* toast = activity_->latest_toast();
                if (!toast || !text_matches(toast->message, c.args[0])) {
                    failure = "expected toast " + quoted(c.args[0]) + ", saw " +
                              (toast ? quoted(toast->message) : std::string("no toast"));
                    return false;
                }
                return true;
            }
            case scenario::Op::expect_java:
                return expect_java(c, failure);
            case scenario::Op::expect_dialog: {
                const auto* dialog = activity_->open_dialog();
                if (!dialog) {
                    // The consent package's dialogs answer for themselves.
                    const consent::ConsentPackage* package = consent::ConsentPackage::current();
                    if (package && package->any_dialog_open()) {
                        return std::nullopt;
                    }
                    failure = "expected dialog " + quoted(c.args[0]) + ", but no dialog is open";
                    return false;
                }
                if (!text_matches(dialog->title, c.args[0])) {
                    failure = "expected dialog " + quoted(c.args[0]) + ", saw the Android dialog " +
                              quoted(dialog->title);
                    return false;
                }
                return true;
            }
            default:
                return std::nullopt;
        }
    }

  private:
    bool expect_java(const scenario::Command& c, std::string& failure) {
        const std::string& target = c.args[0];
        const auto dot = target.rfind('.');
        const std::string cls = target.substr(0, dot);
        const std::string method = target.substr(dot + 1);
        const bool check_args = c.args.size() > 1;
        const std::size_t want_args = c.args.size() - 1;
        std::string made;
        int shown = 0;
        const auto& calls = runtime_->calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            const android::JavaCall& call = *it;
            if (call.class_name != cls || call.member != method) {
                continue;
            }
            bool ok = !check_args || call.args.size() == want_args;
            for (std::size_t i = 0; ok && check_args && i < want_args; ++i) {
                ok = text_matches(call.args[i].to_string(), c.args[i + 1]);
            }
            if (ok) {
                return true;
            }
            if (shown++ < 5) {
                made += "\n    " + describe(call);
            }
        }
        failure = "no call " + target + (check_args ? " with those arguments" : "") +
                  " was made into the Android side";
        if (!made.empty()) {
            failure += "; the latest calls of it:" + made;
        } else if (!calls.empty()) {
            failure += "; the latest call was " + describe(calls.back());
        }
        return false;
    }

    std::unique_ptr<android::JavaRuntime> runtime_;
    std::unique_ptr<android::CallActivity> activity_;
    std::vector<engine::Attachment> attached_;
};

GM_REGISTER_SESSION_PLUGIN(AndroidPlugin);

}  // namespace

}  // namespace app
