#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/frame/engine_system.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/overlay.h"
#include "services/consent/consent_dialog.h"
#include "services/consent/consent_state.h"
#include "services/consent/terms_of_service_dialog.h"

namespace engine {
class ProgressStore;
}

namespace consent {

// Shared between an open consent dialog and whoever waits for it, so the
// wait can outlive the dialog and the dialog can outlive the waiter.
struct DialogCompletion {
    bool closed = false;
};

// The predicate a sequence waits on until the player has closed the dialog.
struct DialogClosed {
    std::shared_ptr<const DialogCompletion> completion;
    bool operator()() const { return completion && completion->closed; }
};

// What show_and_wait returns: `co_await package.show_and_wait(dialog);` in
// an engine::Sequence resumes in the first frame after the dialog closed.
using DialogWait = decltype(engine::wait_until(std::declval<DialogClosed>()));

// The consent-dialog package: puts the terms-of-service dialog and consent
// dialogs over the game and keeps the player's answers in the progress
// store — "GDPR_Terms" for the terms and "GDPR_" + section id for each
// section, holding a ConsentState number.
//
// It is a service of the running game, not a scene object: a dialog left
// open across a scene change still stores its answer and calls back when it
// is closed. Whatever a callback touches must therefore still be alive then
// (the ad manager, which is kept across loads, is).
//
// The player acts in two ways. The window's overlay pass presses buttons
// in draw_overlay(); those presses are queued and carried out in the next
// frame's service-event phase, so no game code runs inside drawing. The
// scenario runner (and tests) act through accept_terms(),
// close_consent_dialog(), set_toggle() and open_link(), which take effect
// at once, between frames, as a button press does.
//
// Main thread only.
class ConsentPackage final : public engine::EngineSystem, public engine::OverlayLayer {
  public:
    static constexpr std::string_view k_terms_key = "GDPR_Terms";
    static constexpr std::string_view k_key_prefix = "GDPR_";
    // Above banners and full-screen ads, below toasts.
    static constexpr int k_overlay_order = 200;

    explicit ConsentPackage(engine::ProgressStore& store);
    ~ConsentPackage() override;
    ConsentPackage(const ConsentPackage&) = delete;
    ConsentPackage& operator=(const ConsentPackage&) = delete;

    // The package of the running game (the last one made and not yet gone),
    // or null when none is attached.
    static ConsentPackage* current();

    static std::string key_for(std::string_view section_id);

    // Stored answers. A missing key reads unknown; a number that is no
    // state is logged as an error and reads unknown.
    ConsentState terms_state() const;
    bool terms_accepted() const { return terms_state() == ConsentState::yes; }
    ConsentState consent_state(std::string_view section_id) const;

    // Puts the terms dialog on screen and returns at once. on_accepted runs
    // once, after "GDPR_Terms" has been stored as Yes.
    //
    // Both show() take an optional guard, the life token of the object the
    // callback calls into (a behaviour's life_token()): once that object is
    // gone the answer is still stored but the callback is skipped.
    void show(TermsOfServiceDialog dialog, std::function<void()> on_accepted,
              engine::LifeTokenPtr guard = {});
    // Puts a consent dialog on screen and returns at once. Each toggle starts
    // from the stored answer of its section (on for Yes, off for No), else
    // from the section's default. Sections without an id, with a repeated id
    // or with the id "Terms" (whose key is the terms answer's) are logged as
    // errors and left out. on_closed runs once, after every toggle has been
    // stored.
    void show(ConsentDialog dialog, std::function<void()> on_closed = {},
              engine::LifeTokenPtr guard = {});
    DialogWait show_and_wait(ConsentDialog dialog);

    // What is on screen; the dialog shown last is on top.
    bool any_dialog_open() const { return !terms_.empty() || !consents_.empty(); }
    // Title of the dialog on top, or null when none is open.
    const std::string* top_dialog_title() const;
    const TermsOfServiceDialog* open_terms_dialog() const;  // the newest, or null
    const ConsentDialog* open_consent_dialog() const;       // the newest, or null
    // A toggle of the newest consent dialog; nullopt when there is no such
    // dialog or section.
    std::optional<bool> toggle(std::string_view section_id) const;

    // What the player does. Each returns false (and does nothing) when the
    // dialog or control it needs is not on screen.
    bool set_toggle(std::string_view section_id, bool on);  // newest consent dialog
    bool set_all_toggles(bool on);                          // newest consent dialog
    bool accept_terms();                                    // newest terms dialog
    bool close_consent_dialog();                            // newest consent dialog
    // Opens link `index` of the dialog on top: for the terms dialog 0 is the
    // terms link and 1 the privacy-policy link; for a consent dialog it is
    // the index into its privacy-policy links.
    bool open_link(std::size_t index);

    // engine::EngineSystem: presses made in the overlay pass.
    void deliver_events() override;
    // engine::OverlayLayer: draws the dialog on top.
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

  private:
    // A callback with the token of what it calls into (none: always call).
    struct Callback {
        std::function<void()> fn;
        engine::LifeTokenPtr guard;
        void operator()() const;
    };
    struct OpenTerms {
        std::uint64_t serial;
        TermsOfServiceDialog dialog;
        Callback on_accepted;
    };
    struct OpenConsent {
        std::uint64_t serial;
        ConsentDialog dialog;
        std::vector<char> toggles;  // one per section, 0 or 1
        Callback on_closed;
        std::shared_ptr<DialogCompletion> completion;
    };
    enum class ActionKind : std::uint8_t { accept_terms, close_consent, open_link };
    struct Action {
        ActionKind kind;
        std::uint64_t serial;
        std::size_t index;
    };

    std::shared_ptr<DialogCompletion> open_consent(ConsentDialog dialog, Callback on_closed);
    ConsentState read_state(std::string_view key) const;
    bool accept_terms_serial(std::uint64_t serial);
    bool close_consent_serial(std::uint64_t serial);
    bool open_link_serial(std::uint64_t serial, std::size_t index);
    OpenConsent* newest_consent();
    std::uint64_t top_serial() const;
    void draw_terms(engine::OverlayPainter& painter, const OpenTerms& open);
    void draw_consent(engine::OverlayPainter& painter, OpenConsent& open);

    engine::ProgressStore& store_;
    std::vector<OpenTerms> terms_;
    std::vector<OpenConsent> consents_;
    std::vector<Action> pending_;
    std::vector<Action> delivering_;
    std::uint64_t next_serial_ = 1;
    ConsentPackage* previous_current_ = nullptr;
};

}  // namespace consent
