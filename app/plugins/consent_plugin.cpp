// Attaches the consent-dialog package to every session and owns the
// scenario commands that act as the player on its dialogs.
#include <memory>
#include <string>
#include <vector>

#include "app/plugins/plugin_parts.h"
#include "app/scenario/command_row.h"
#include "app/scenario/command_table.h"
#include "app/scenario/runner.h"
#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/app/services.h"
#include "services/consent/consent_package.h"

namespace app {

namespace {

// One package object serves both as an engine system and as an overlay layer. The command methods
// dereference it unchecked, so they need attach to have run.
class ConsentPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        package_ = std::make_unique<consent::ConsentPackage>(session.store());
        attached_.push_back(session.engine().add_system(package_.get()));
        attached_.push_back(engine::add_overlay_layer(package_.get()));
    }

    void detach(Session& /*session*/) override {
        // Both attachments were made from the package's raw pointer, so they are dropped before it
        // is destroyed.
        attached_.clear();
        package_.reset();
    }

    bool accept_terms(std::string& failure) {
        if (!package_->accept_terms()) {
            failure = "no terms-of-service dialog is open" + on_screen();
            return false;
        }
        return true;
    }

    // The player sets the personalisation toggle (the game's dialog has that
    // one section) and closes the dialog, which stores every toggle.
    bool close_consent(bool personalised, std::string& failure) {
        // The order matters: closing stores the toggles, so they are set first. If setting them
        // fails, the close is not attempted and the command reports failure.
        if (!package_->set_all_toggles(personalised) || !package_->close_consent_dialog()) {
            failure = "no consent dialog is open" + on_screen();
            return false;
        }
        return true;
    }

  private:
    // Tells a wrong dialog from none: with "Terms" on top the failure ends in (on screen:
    // "Terms"), and with nothing open the suffix is empty.
    std::string on_screen() const {
        const std::string* title = package_->top_dialog_title();
        return title ? " (on screen: \"" + *title + "\")" : "";
    }

    // Declared before the attachments so that it is destroyed after them.
    std::unique_ptr<consent::ConsentPackage> package_;
    std::vector<engine::Attachment> attached_;
};

// Looked up afresh for each command; the session must carry this plugin.
ConsentPlugin& consent_side(scenario::Runner& run) {
    return *run.session().plugin<ConsentPlugin>();
}

}  // namespace

// Both handlers pass the failure text through and return the plugin's result unchanged.
void add_consent_commands(scenario::CommandTable& table) {
    table.add({
        {
            .verb = "consent accept-terms",
            .usage = "consent accept-terms",
            .help = "accept the open terms-of-service dialog",
            .section = scenario::Section::services,
            .run = [](scenario::Runner& run, const scenario::Command&,
                      std::string& failure) { return consent_side(run).accept_terms(failure); },
        },
        {
            .verb = "consent close",
            .usage = "consent close on|off",
            .help = "set personalised ads on or off and close\nthe consent dialog",
            .section = scenario::Section::services,
            .args = {{"MODE", scenario::Arg::choice, "on|off"}},
            .run =
                [](scenario::Runner& run, const scenario::Command& c, std::string& failure) {
                    // Everything but "on" would mean off here; the row's on|off choice is what
                    // names the two accepted words.
                    return consent_side(run).close_consent(c.args[0] == "on", failure);
                },
        },
    });
}

std::unique_ptr<SessionPlugin> make_consent_plugin() {
    return std::make_unique<ConsentPlugin>();
}

}  // namespace app
