// Attaches the Android side (the Java runtime and the desktop dialog-and-
// toast utility class) to every session and owns the scenario commands that
// read it: `expect toast`, `expect java` and `expect dialog` (which also
// reads the consent package's dialogs, the other kind a player can see).
#include <memory>
#include <string>
#include <vector>

#include "app/plugins/plugin_parts.h"
#include "app/scenario/command_row.h"
#include "app/scenario/command_table.h"
#include "app/scenario/runner.h"
#include "app/scenario/script_text.h"
#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/app/services.h"
#include "services/android/call_activity.h"
#include "services/android/game_activity.h"
#include "services/android/intent_class.h"
#include "services/android/java_runtime.h"
#include "services/consent/consent_package.h"

namespace app {

namespace {

using scenario::quote;
using scenario::text_matches;

// Renders a call the way the failure messages of expect_java show it: string arguments go through
// quote, the others appear as their bare to_string. Class "a.B", member "show" and arguments "hi"
// and 3 give a.B.show("hi", 3).
std::string describe(const android::JavaCall& call) {
    std::string s = call.class_name + "." + call.member + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        s += (i ? ", " : "") + (call.args[i].is_string() ? quote(call.args[i].to_string())
                                                         : call.args[i].to_string());
    }
    return s + ")";
}

// The expect methods dereference the members below without a check, so they may run only between
// attach and detach.
class AndroidPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        runtime_ = std::make_unique<android::JavaRuntime>();
        android::CallActivity::Clock clock;
        // Only a headless session hands the activity a clock, which reads the engine's unscaled
        // time. The lambda keeps a bare engine pointer, so the engine has to outlive every use of
        // it; otherwise the clock stays default-constructed.
        if (session.headless()) {
            engine::Engine* eng = &session.engine();
            clock = [eng] { return eng->time().unscaled_time; };
        }
        // The activity, the intents and the game activity are each built on a reference to the
        // runtime, which is why it is created first.
        activity_ = std::make_unique<android::CallActivity>(*runtime_, std::move(clock));
        intents_ = std::make_unique<android::IntentClass>(*runtime_);
        game_activity_ = std::make_unique<android::GameActivity>(*runtime_);
        attached_.push_back(session.engine().add_system(runtime_.get()));
        attached_.push_back(engine::add_overlay_layer(activity_.get()));
        attached_.push_back(engine::add_overlay_layer(game_activity_.get()));
    }

    void detach(Session& /*session*/) override {
        // The attachments go while the objects they were made from still exist. The rest follows
        // in reverse order of creation, the runtime last because the others were built on it.
        attached_.clear();
        game_activity_.reset();
        intents_.reset();
        activity_.reset();
        runtime_.reset();
    }

    bool expect_toast(const scenario::Command& c, std::string& failure) const {
        const auto* toast = activity_->latest_toast();
        // The null test comes first: until there is a toast to look at, the message can't be read
        // and the failure says "no toast".
        if (!toast || !text_matches(toast->message, c.args[0])) {
            failure = "expected toast " + quote(c.args[0]) + ", saw " +
                      (toast ? quote(toast->message) : std::string("no toast"));
            return false;
        }
        return true;
    }

    // A native dialog of the Android side, else the share sheet (the
    // platform's own dialog, titled by its chooser), else the consent
    // package's topmost.
    bool expect_dialog(const scenario::Command& c, std::string& failure) const {
        // The sheet counts only while no native dialog is open; with both up, this branch is
        // skipped and the dialog is judged below. Whichever kind is picked decides alone: with a
        // share sheet "Share" over a consent dialog "Terms", expecting "Terms" fails here.
        if (const auto* sheet = game_activity_->share_sheet(); sheet && !activity_->open_dialog()) {
            if (!text_matches(sheet->title, c.args[0])) {
                failure = "expected dialog " + quote(c.args[0]) + ", saw the share sheet " +
                          quote(sheet->title);
                return false;
            }
            return true;
        }
        if (const auto* dialog = activity_->open_dialog()) {
            if (!text_matches(dialog->title, c.args[0])) {
                failure = "expected dialog " + quote(c.args[0]) + ", saw the Android dialog " +
                          quote(dialog->title);
                return false;
            }
            return true;
        }
        const consent::ConsentPackage* package = consent::ConsentPackage::current();
        // A null title covers both cases, no current package and a package with no dialog open.
        const std::string* title = package ? package->top_dialog_title() : nullptr;
        if (!title) {
            failure = "expected dialog " + quote(c.args[0]) + ", but no dialog is open";
            return false;
        }
        if (!text_matches(*title, c.args[0])) {
            failure =
                "expected dialog " + quote(c.args[0]) + ", saw the consent dialog " + quote(*title);
            return false;
        }
        return true;
    }

    // Searches the recorded calls from the newest back and passes on the first that fits, so an
    // older call still counts after later ones that differ. Without ARGS the name alone decides.
    bool expect_java(const scenario::Command& c, std::string& failure) {
        const std::string& target = c.args[0];
        // Splits at the last dot, as class names may hold dots themselves: "a.b.C.show" gives
        // class "a.b.C" and method "show". With no dot, npos + 1 wraps to 0 and both parts are the
        // whole word.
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
            // The count must agree exactly, which also keeps call.args[i] in range in the loop.
            // Two words after the target match only calls with two arguments.
            bool ok = !check_args || call.args.size() == want_args;
            for (std::size_t i = 0; ok && check_args && i < want_args; ++i) {
                // Script arguments sit one place later because c.args[0] is the target. The call's
                // value is compared unquoted, unlike in describe.
                ok = text_matches(call.args[i].to_string(), c.args[i + 1]);
            }
            if (ok) {
                return true;
            }
            // Lists at most the five newest calls of this name that did not fit.
            if (shown++ < 5) {
                made += "\n    " + describe(call);
            }
        }
        failure = "no call " + target + (check_args ? " with those arguments" : "") +
                  " was made into the Android side";
        // Near misses are the best hint; without one, the last call of any name shows what did
        // happen, and with no calls at all nothing is added.
        if (!made.empty()) {
            failure += "; the latest calls of it:" + made;
        } else if (!calls.empty()) {
            failure += "; the latest call was " + describe(calls.back());
        }
        return false;
    }

  private:
    // Members are destroyed in reverse order of declaration, so even without detach the
    // attachments go first and the runtime last.
    std::unique_ptr<android::JavaRuntime> runtime_;
    std::unique_ptr<android::CallActivity> activity_;
    std::unique_ptr<android::IntentClass> intents_;
    std::unique_ptr<android::GameActivity> game_activity_;
    std::vector<engine::Attachment> attached_;
};

// Expects the session to carry this plugin, since the result is dereferenced unchecked.
AndroidPlugin& android_side(scenario::Runner& run) {
    return *run.session().plugin<AndroidPlugin>();
}

}  // namespace

// The handlers capture nothing and look the plugin up from the runner on each run, so the table
// holds no pointer into a session. Each row's args list shapes the c.args its handler indexes.
void add_android_commands(scenario::CommandTable& table) {
    table.add({
        {
            .verb = "expect toast",
            .usage = "expect toast TEXT",
            .help = "the latest toast",
            .section = scenario::Section::expect,
            .args = {{"TEXT"}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return android_side(run).expect_toast(c, failure); },
        },
        {
            .verb = "expect dialog",
            .usage = "expect dialog TITLE",
            .help = "the open dialog (native or consent)",
            .section = scenario::Section::expect,
            .args = {{"TITLE"}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return android_side(run).expect_dialog(c, failure); },
        },
        {
            .verb = "expect java",
            .usage = "expect java CLASS.METHOD [ARGS]",
            .help = "a call made into the Android side",
            .section = scenario::Section::expect,
            .args = {{"CLASS.METHOD", scenario::Arg::member},
                     {"ARGS", scenario::Arg::text, {}, scenario::Need::any_more}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return android_side(run).expect_java(c, failure); },
        },
    });
}

// The class is local to this file, so other code obtains the plugin through this function.
std::unique_ptr<SessionPlugin> make_android_plugin() {
    return std::make_unique<AndroidPlugin>();
}

}  // namespace app
