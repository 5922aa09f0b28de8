/*
 * Records each control drawn in a pass and answers it from queued presses and one pending slider
 * request instead of real input. Controls append through record() into current_, and end_pass()
 * swaps that buffer into last_, which drew_text() searches. Requests that met no matching control
 * stay queued for later passes.
 */
#include "engine/gui/recording_gui.h"

#include <algorithm>

namespace engine {

// A steady pass draws what the one before it drew: each record overwrites the
// slot it had two passes ago (the vectors swap each pass), so its text keeps
// its buffer and a steady frame allocates nothing.
void RecordingGui::record(Kind kind, const Rect& r, std::string_view text, float value) {
    if (used_ < current_.size()) {
        Draw& d = current_[used_];
        d.kind = kind;
        d.rect = r;
        d.text.assign(text);
        d.value = value;
    } else {
        current_.push_back(Draw{kind, r, std::string(text), value});
    }
    ++used_;
}

void RecordingGui::begin_pass() {
    used_ = 0;
    sliders_seen_ = 0;
}

void RecordingGui::end_pass() {
    // Cuts leftovers of a longer earlier pass: with five slots and three records, only three reach
    // last_.
    current_.resize(used_);
    last_.swap(current_);
    // The request is spent once its slider was drawn. Index 2 with two sliders seen fails 2 < 2
    // and keeps waiting.
    if (slider_index_ >= 0 && slider_index_ < sliders_seen_) {
        slider_index_ = -1;
    }
}

bool RecordingGui::button(const Rect& r, std::string_view text) {
    record(Kind::button, r, text);
    auto it = std::find(pending_presses_.begin(), pending_presses_.end(), text);
    if (it == pending_presses_.end()) {
        return false;
    }
    // Removes one entry only, so a label queued twice operates two controls. Toggles draw from
    // this same queue.
    pending_presses_.erase(it);
    return true;
}

void RecordingGui::box(const Rect& r, std::string_view text) {
    record(Kind::box, r, text);
}

void RecordingGui::label(const Rect& r, std::string_view text, const Color&) {
    record(Kind::label, r, text);
}

float RecordingGui::horizontal_slider(const Rect& r, float value, float min, float max) {
    float v = value;
    if (sliders_seen_ == slider_index_) {
        // std::clamp needs its lower bound first, so reversed limits are sorted: a request of 12
        // with min 10 and max 0 gives 10.
        v = std::clamp(slider_value_, std::min(min, max), std::max(min, max));
    }
    ++sliders_seen_;
    record(Kind::slider, r, {}, v);
    return v;
}

bool RecordingGui::toggle(const Rect& r, bool value, std::string_view text) {
    bool v = value;
    auto it = std::find(pending_presses_.begin(), pending_presses_.end(), text);
    if (it != pending_presses_.end()) {
        pending_presses_.erase(it);
        v = !value;
    }
    record(Kind::toggle, r, text, v ? 1.0f : 0.0f);
    return v;
}

bool RecordingGui::drew_text(std::string_view text) const {
    return std::any_of(last_.begin(), last_.end(), [&](const Draw& d) { return d.text == text; });
}

}  // namespace engine
