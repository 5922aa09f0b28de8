// Attaches the consent-dialog package to every session and owns the
// scenario commands that act as the player on its dialogs.
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/app/services.h"
#include "engine/reflect/value.h"
#include "services/consent/consent_package.h"

namespace app {

namespace {

class ConsentPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        package_ = std::make_unique<consent::ConsentPackage>(session.store());
        attached_.push_back(session.engine().add_system(package_.get()));
        attached_.push_back(engine::add_overlay_layer(package_.get()));
    }

    void detach(Session& /*session*/) override {
        attached_.clear();
        package_.reset();
    }

    std::optional<bool> run_command(Session& /*session*/, const scenario::Command& c,
                                    std::string& failure) override {
        switch (c.op) {
            case scenario::Op::consent_accept_terms:
                if (!package_->accept_terms()) {
                    failure = "no terms-of-service dialog is open" + on_screen();
                    return false;
                }
                return true;
            case scenario::Op::consent_close: {
                // The player sets the personalisation toggle (the game's
                // dialog has that one section) and closes the dialog, which
                // stores every toggle.
                if (!package_->set_all_toggles(c.args[0] == "on") ||
                    !package_->close_consent_dialog()) {
                    failure = "no consent dialog is open" + on_screen();
                    return false;
                }
                return true;
            }
            case scenario::Op::expect_dialog: {
                const std::string* title = package_->top_dialog_title();
                if (!title) {
                    return std::nullopt;  // not ours: the Android side's dialogs answer
                }
                if (!engine::reflect::matches(engine::reflect::Value::of_text(*title), c.args[0])) {
                    failure = "expected dialog \"" + c.args[0] + "\", saw the consent dialog \"" +
                              *title + "\"";
                    return false;
                }
                return true;
            }
            default:
                return std::nullopt;
        }
    }

  private:
    std::string on_screen() const {
        const std::string* title = package_->top_dialog_title();
        return title ? " (on screen: \"" + *title + "\")" : "";
    }

    std::unique_ptr<consent::ConsentPackage> package_;
    std::vector<engine::Attachment> attached_;
};

GM_REGISTER_SESSION_PLUGIN(ConsentPlugin);

}  // namespace

}  // namespace app
