/*
 * Keeps the open terms and consent dialogs in two lists and writes their answers to the progress
 * store as they close. Both lists draw serials from one counter, so the highest serial is the
 * dialog on top, and it alone is drawn. Link, accept and close presses are queued during the
 * overlay pass with the dialog's serial and carried out later by deliver_events, which keeps
 * callbacks and list changes out of drawing. Section toggles are the exception: a press flips them
 * at once, and they reach the store when their dialog closes. The public accept, close and link
 * methods run the same serial-based steps immediately.
 */
#include "services/consent/consent_package.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/store/progress_store.h"
#include "engine/ui/canvas.h"

namespace consent {

namespace {

// Returns a reference so that the constructor and destructor can assign through it; the static
// inside starts as null on the first use.
ConsentPackage*& current_slot() {
    static ConsentPackage* p = nullptr;
    return p;
}

// Presses per frame are few; room for them is made once so the overlay
// pass never allocates.
constexpr std::size_t k_action_capacity = 16;

// The section id whose key would be the terms answer's own.
constexpr std::string_view k_reserved_section_id = "Terms";

// Layout in the 1920 x 1080 reference canvas.
constexpr engine::Color k_dim{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: a modal card hides the screen under it, text and all.
constexpr engine::Color k_panel{0.12f, 0.13f, 0.15f, 1.0f};
constexpr engine::Color k_text{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color k_soft_text{0.78f, 0.80f, 0.84f, 1.0f};
constexpr engine::Rect k_screen = engine::k_canvas_rect;

constexpr engine::Rect k_terms_panel{460.0f, 240.0f, 1000.0f, 600.0f};
constexpr engine::Rect k_terms_title{460.0f, 270.0f, 1000.0f, 70.0f};
constexpr engine::Rect k_terms_message{520.0f, 360.0f, 880.0f, 160.0f};
constexpr engine::Rect k_terms_link{560.0f, 560.0f, 380.0f, 70.0f};
constexpr engine::Rect k_privacy_link{980.0f, 560.0f, 380.0f, 70.0f};
constexpr engine::Rect k_terms_accept{760.0f, 700.0f, 400.0f, 90.0f};

constexpr engine::Rect k_consent_panel{360.0f, 60.0f, 1200.0f, 960.0f};
constexpr engine::Rect k_consent_title{360.0f, 80.0f, 1200.0f, 70.0f};
constexpr engine::Rect k_consent_close{760.0f, 920.0f, 400.0f, 80.0f};
constexpr float k_content_left = 420.0f;
constexpr float k_content_width = 1080.0f;
// Sections start here and take 190 each, so three fit: the third ends at 170 + 3 * 190 = 740, and
// a fourth would end at 930, past the 900 limit.
constexpr float k_first_row = 170.0f;
constexpr float k_section_height = 190.0f;
constexpr float k_link_height = 56.0f;
constexpr float k_link_pitch = 64.0f;
constexpr float k_content_bottom = 900.0f;  // rows stop above the close button

}  // namespace

// The former current package is read in the initialiser list, before the body overwrites the slot,
// so the destructor can put it back. Both action lists get the same room because deliver_events
// swaps them, and each takes its turn as the one that drawing fills.
ConsentPackage::ConsentPackage(engine::ProgressStore& store)
    : store_(store), previous_current_(current_slot()) {
    pending_.reserve(k_action_capacity);
    delivering_.reserve(k_action_capacity);
    current_slot() = this;
}

ConsentPackage::~ConsentPackage() {
    // A package that is no longer the current one leaves the slot alone, so destroying it does not
    // displace a newer one.
    if (current_slot() == this) {
        current_slot() = previous_current_;
    }
}

ConsentPackage* ConsentPackage::current() {
    return current_slot();
}

// Reading at opening and writing at closing both build the key here, so a section's answer is
// found again only while its id stays the same.
std::string ConsentPackage::key_for(std::string_view section_id) {
    std::string key(k_key_prefix);
    key += section_id;
    return key;
}

ConsentState ConsentPackage::read_state(std::string_view key) const {
    const int stored = store_.get_int(key);
    // A stored number that maps to no state is logged and read as unknown, which makes
    // open_consent fall back to the section's default. The stored value itself is left as it is.
    if (auto state = consent_state_from_int(stored)) {
        return *state;
    }
    engine::log_error("Consent: " + std::string(key) + " holds " + std::to_string(stored) +
                      ", which is no consent state; reading it as unknown");
    return ConsentState::unknown;
}

ConsentState ConsentPackage::terms_state() const {
    return read_state(k_terms_key);
}

ConsentState ConsentPackage::consent_state(std::string_view section_id) const {
    return read_state(key_for(section_id));
}

void ConsentPackage::Callback::operator()() const {
    // A missing guard means the callback has no owner to outlive; with a guard, the call is
    // skipped once its token is no longer alive. An empty callback, as show_and_wait passes, does
    // nothing.
    if (fn && (!guard || guard->alive)) {
        fn();
    }
}

void ConsentPackage::show(TermsOfServiceDialog dialog, std::function<void()> on_accepted,
                          engine::LifeTokenPtr guard) {
    // Appending with a rising serial keeps each list sorted, so back() is the newest of its kind;
    // top_serial relies on this.
    terms_.push_back(OpenTerms{next_serial_++, std::move(dialog),
                               Callback{std::move(on_accepted), std::move(guard)}});
}

void ConsentPackage::show(ConsentDialog dialog, std::function<void()> on_closed,
                          engine::LifeTokenPtr guard) {
    open_consent(std::move(dialog), Callback{std::move(on_closed), std::move(guard)});
}

DialogWait ConsentPackage::show_and_wait(ConsentDialog dialog) {
    // The dialog is opened before the wait is built. The wait holds the completion that
    // close_consent_serial marks as closed, so no callback is needed.
    return engine::wait_until(DialogClosed{open_consent(std::move(dialog), {})});
}

// Filters the sections, works out their starting toggles and appends the dialog. The returned
// completion is shared with the list entry and therefore outlives it once the dialog closes.
std::shared_ptr<DialogCompletion> ConsentPackage::open_consent(ConsentDialog dialog,
                                                               Callback on_closed) {
    OpenConsent open{
        next_serial_++, {}, {}, std::move(on_closed), std::make_shared<DialogCompletion>()};
    std::vector<ConsentSection> kept;
    kept.reserve(dialog.sections.size());
    // The first section with a given id wins. Sections with the ids "ads", "", "ads", "Terms"
    // leave just the first "ads"; the others are logged and dropped, since an id must lead to one
    // store key of its own.
    for (auto& section : dialog.sections) {
        const bool repeated = std::any_of(
            kept.begin(), kept.end(), [&](const ConsentSection& s) { return s.id == section.id; });
        if (section.id.empty() || section.id == k_reserved_section_id || repeated) {
            engine::log_error("Consent: dialog \"" + dialog.title + "\" drops section \"" +
                              section.title + "\": its id \"" + section.id +
                              (section.id.empty() ? "\" is empty"
                               : repeated         ? "\" is used twice"
                                                  : "\" is reserved for the terms of service"));
            continue;
        }
        kept.push_back(std::move(section));
    }
    dialog.sections = std::move(kept);
    // Toggles match sections by index, so they are built after the filtering; both lists must keep
    // the same length and order from here on.
    open.toggles.reserve(dialog.sections.size());
    for (const auto& section : dialog.sections) {
        const ConsentState stored = consent_state(section.id);
        // A stored answer beats the default: with default_value true and a stored no, the toggle
        // starts off. The default counts only while the state is unknown.
        const bool on =
            stored == ConsentState::unknown ? section.default_value : stored == ConsentState::yes;
        open.toggles.push_back(on ? 1 : 0);
    }
    open.dialog = std::move(dialog);
    // Copied out before the entry is moved into the list, since the move leaves open.completion
    // empty.
    auto completion = open.completion;
    consents_.push_back(std::move(open));
    return completion;
}

// Compares just the two newest entries. With terms serials 1 and 4 and consent serials 2 and 3,
// the result is 4. With nothing open it is 0, so callers check for an open dialog first.
std::uint64_t ConsentPackage::top_serial() const {
    std::uint64_t top = 0;
    if (!terms_.empty()) {
        top = terms_.back().serial;
    }
    if (!consents_.empty()) {
        top = std::max(top, consents_.back().serial);
    }
    return top;
}

// The returned pointer leads into a list entry, as do those of the two getters below; opening or
// closing a dialog can invalidate it.
const std::string* ConsentPackage::top_dialog_title() const {
    if (!any_dialog_open()) {
        return nullptr;
    }
    const std::uint64_t top = top_serial();
    if (!terms_.empty() && terms_.back().serial == top) {
        return &terms_.back().dialog.title;
    }
    return &consents_.back().dialog.title;
}

const TermsOfServiceDialog* ConsentPackage::open_terms_dialog() const {
    return terms_.empty() ? nullptr : &terms_.back().dialog;
}

const ConsentDialog* ConsentPackage::open_consent_dialog() const {
    return consents_.empty() ? nullptr : &consents_.back().dialog;
}

ConsentPackage::OpenConsent* ConsentPackage::newest_consent() {
    return consents_.empty() ? nullptr : &consents_.back();
}

// Looks at the newest consent dialog, even when a terms dialog lies on top of it. No value means
// that no consent dialog is open or that it has no such section, which differs from a toggle that
// is off.
std::optional<bool> ConsentPackage::toggle(std::string_view section_id) const {
    if (consents_.empty()) {
        return std::nullopt;
    }
    const OpenConsent& open = consents_.back();
    for (std::size_t i = 0; i < open.dialog.sections.size(); ++i) {
        if (open.dialog.sections[i].id == section_id) {
            return open.toggles[i] != 0;
        }
    }
    return std::nullopt;
}

// Changes the open dialog's toggle and leaves the store untouched until closing. False means there
// was no dialog or no matching section.
bool ConsentPackage::set_toggle(std::string_view section_id, bool on) {
    OpenConsent* open = newest_consent();
    if (!open) {
        return false;
    }
    for (std::size_t i = 0; i < open->dialog.sections.size(); ++i) {
        if (open->dialog.sections[i].id == section_id) {
            open->toggles[i] = on ? 1 : 0;
            return true;
        }
    }
    return false;
}

bool ConsentPackage::set_all_toggles(bool on) {
    OpenConsent* open = newest_consent();
    if (!open) {
        return false;
    }
    std::fill(open->toggles.begin(), open->toggles.end(), on ? 1 : 0);
    return true;
}

bool ConsentPackage::accept_terms() {
    return !terms_.empty() && accept_terms_serial(terms_.back().serial);
}

bool ConsentPackage::close_consent_dialog() {
    return !consents_.empty() && close_consent_serial(consents_.back().serial);
}

// Targets the dialog on top, so the index depends on its kind: for terms, 0 is the terms link and
// 1 the privacy policy; for consent it is the position in the link list.
bool ConsentPackage::open_link(std::size_t index) {
    return any_dialog_open() && open_link_serial(top_serial(), index);
}

bool ConsentPackage::accept_terms_serial(std::uint64_t serial) {
    // A queued press may name a dialog that has closed since, for instance when accept was pressed
    // twice before delivery. The search then finds nothing and the second press has no effect,
    // rather than accepting another dialog.
    auto it = std::find_if(terms_.begin(), terms_.end(),
                           [serial](const OpenTerms& t) { return t.serial == serial; });
    if (it == terms_.end()) {
        return false;
    }
    // Moved out first because erasing destroys the entry. The entry goes before the call so that
    // the callback sees this dialog as closed and may open others, which can reallocate the list.
    const Callback on_accepted = std::move(it->on_accepted);
    terms_.erase(it);
    // Stored before the callback: whoever is called back may rely on it.
    store_.set_int(k_terms_key, static_cast<int>(ConsentState::yes));
    on_accepted();
    return true;
}

bool ConsentPackage::close_consent_serial(std::uint64_t serial) {
    auto it = std::find_if(consents_.begin(), consents_.end(),
                           [serial](const OpenConsent& c) { return c.serial == serial; });
    if (it == consents_.end()) {
        return false;
    }
    // The whole entry is taken out of the list, since its sections, toggles, completion and
    // callback are all needed after the erase.
    OpenConsent closing = std::move(*it);
    consents_.erase(it);
    // Every kept section is written, pressed or not, so a default the player left alone becomes a
    // stored yes or no and is used in place of the default next time.
    for (std::size_t i = 0; i < closing.dialog.sections.size(); ++i) {
        const ConsentState answer = closing.toggles[i] ? ConsentState::yes : ConsentState::no;
        store_.set_int(key_for(closing.dialog.sections[i].id), static_cast<int>(answer));
    }
    // Set after the answers are stored and before the callback, so waiting code and the callback
    // both find the dialog finished and its answers readable.
    closing.completion->closed = true;
    closing.on_closed();
    return true;
}

bool ConsentPackage::open_link_serial(std::uint64_t serial, std::size_t index) {
    // Serials are unique across both lists, so at most one of the loops sets the pointer. It stays
    // null for a closed dialog or an index out of range, and an empty address is refused the same
    // way.
    const std::string* url = nullptr;
    for (const auto& t : terms_) {
        if (t.serial == serial) {
            url = index == 0   ? &t.dialog.terms_of_service_link
                  : index == 1 ? &t.dialog.privacy_policy_link
                               : nullptr;
        }
    }
    for (const auto& c : consents_) {
        if (c.serial == serial && index < c.dialog.privacy_policy_links.size()) {
            url = &c.dialog.privacy_policy_links[index].url;
        }
    }
    if (!url || url->empty()) {
        return false;
    }
    engine::Application* application = engine::services().app;
    if (!application) {
        engine::log_error("Consent: no running game to open " + *url);
        return false;
    }
    application->open_url(*url);
    return true;
}

void ConsentPackage::deliver_events() {
    // Swapped out first: a callback may open a dialog that is pressed later.
    delivering_.swap(pending_);
    // Runs in the order of the presses. Each action finds its dialog again by serial, because an
    // earlier one in the same batch may have closed it or shifted the list.
    for (const Action& a : delivering_) {
        switch (a.kind) {
            case ActionKind::accept_terms:
                accept_terms_serial(a.serial);
                break;
            case ActionKind::close_consent:
                close_consent_serial(a.serial);
                break;
            case ActionKind::open_link:
                open_link_serial(a.serial, a.index);
                break;
        }
    }
    // Must be empty before the next swap, or these actions would run again. Clearing keeps the
    // reserved room, which the swap then hands back to the drawing side.
    delivering_.clear();
}

void ConsentPackage::draw_overlay(engine::OverlayPainter& painter) {
    if (!any_dialog_open()) {
        return;
    }
    painter.fill(k_screen, k_dim);
    // Only the dialog on top is drawn and pressable; the dimmed screen hides
    // the rest, as a modal dialog does.
    const std::uint64_t top = top_serial();
    // When the top serial is not the newest terms dialog's, it belongs to the newest consent
    // dialog, so that list cannot be empty in the other branch.
    if (!terms_.empty() && terms_.back().serial == top) {
        draw_terms(painter, terms_.back());
    } else {
        draw_consent(painter, consents_.back());
    }
}

void ConsentPackage::draw_terms(engine::OverlayPainter& painter, const OpenTerms& open) {
    const TermsOfServiceDialog& d = open.dialog;
    painter.fill(k_terms_panel, k_panel);
    painter.text(k_terms_title, d.title, 52.0f, k_text);
    painter.text(k_terms_message, d.message, 32.0f, k_soft_text);
    // An empty link gets no button. The button call comes before the capacity test so that it is
    // still drawn when the queue is full; a press is then dropped instead of growing the list.
    if (!d.terms_of_service_link.empty() &&
        painter.button(k_terms_link, "Terms of Service", engine::ButtonRole::none) &&
        pending_.size() < k_action_capacity) {
        pending_.push_back(Action{ActionKind::open_link, open.serial, 0});
    }
    if (!d.privacy_policy_link.empty() &&
        painter.button(k_privacy_link, "Privacy Policy", engine::ButtonRole::none) &&
        pending_.size() < k_action_capacity) {
        pending_.push_back(Action{ActionKind::open_link, open.serial, 1});
    }
    if (painter.button(k_terms_accept, d.accept_label, engine::ButtonRole::none) &&
        pending_.size() < k_action_capacity) {
        pending_.push_back(Action{ActionKind::accept_terms, open.serial, 0});
    }
}

// Takes the entry as non-const because toggles flip right here. Rows are stacked downwards by
// advancing y, and each kind of row stops where its next one would cross the content bottom.
void ConsentPackage::draw_consent(engine::OverlayPainter& painter, OpenConsent& open) {
    const ConsentDialog& d = open.dialog;
    painter.fill(k_consent_panel, k_panel);
    painter.text(k_consent_title, d.title, 52.0f, k_text);
    float y = k_first_row;
    for (std::size_t i = 0; i < d.sections.size() && y + k_section_height <= k_content_bottom;
         ++i) {
        const ConsentSection& s = d.sections[i];
        painter.text({k_content_left, y, k_content_width - 240.0f, 56.0f}, s.title, 38.0f, k_text,
                     engine::TextAlign::left);
        // A toggle press only moves the toggle; the answer is stored on closing.
        if (painter.button({k_content_left + k_content_width - 200.0f, y, 200.0f, 60.0f},
                           open.toggles[i] ? "On" : "Off", engine::ButtonRole::none)) {
            open.toggles[i] = open.toggles[i] ? 0 : 1;
        }
        painter.text({k_content_left, y + 66.0f, k_content_width, 110.0f}, s.description, 28.0f,
                     k_soft_text, engine::TextAlign::left);
        y += k_section_height;
    }
    // The links share what the sections leave. After two sections y is 170 + 2 * 190 = 550, the
    // heading moves it to 600, and links at 600, 664, 728 and 792 fit; one at 856 would end at
    // 912.
    if (!d.privacy_policy_links.empty() && y + 44.0f <= k_content_bottom) {
        painter.text({k_content_left, y, k_content_width, 44.0f}, "Privacy policies", 32.0f, k_text,
                     engine::TextAlign::left);
        y += 50.0f;
    }
    for (std::size_t i = 0;
         i < d.privacy_policy_links.size() && y + k_link_height <= k_content_bottom; ++i) {
        const PrivacyLink& link = d.privacy_policy_links[i];
        // A link without a title shows its address as the label. The queued index is the position
        // in the dialog's link list, which open_link_serial uses to look the address up.
        if (painter.button({k_content_left, y, k_content_width, k_link_height},
                           link.title.empty() ? link.url : link.title, engine::ButtonRole::none) &&
            pending_.size() < k_action_capacity) {
            pending_.push_back(Action{ActionKind::open_link, open.serial, i});
        }
        y += k_link_pitch;
    }
    // Queued rather than closed here, because closing erases the entry that open and d refer to
    // and runs the callback.
    if (painter.button(k_consent_close, d.close_label, engine::ButtonRole::back) &&
        pending_.size() < k_action_capacity) {
        pending_.push_back(Action{ActionKind::close_consent, open.serial, 0});
    }
}

}  // namespace consent
