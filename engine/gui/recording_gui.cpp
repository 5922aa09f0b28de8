#include "engine/gui/recording_gui.h"

#include <algorithm>

namespace engine {

void RecordingGui::begin_pass() {
    current_.clear();
    sliders_seen_ = 0;
}

void RecordingGui::end_pass() {
    last_.swap(current_);
    if (slider_index_ >= 0 && slider_index_ < sliders_seen_) {
        slider_index_ = -1;
    }
}

bool RecordingGui::button(const Rect& r, std::string_view text) {
    current_.push_back(Draw{Kind::button, r, std::string(text)});
    auto it = std::find(pending_presses_.begin(), pending_presses_.end(), text);
    if (it == pending_presses_.end()) {
        return false;
    }
    pending_presses_.erase(it);
    return true;
}

void RecordingGui::box(const Rect& r, std::string_view text) {
    current_.push_back(Draw{Kind::box, r, std::string(text)});
}

void RecordingGui::label(const Rect& r, std::string_view text, const Color&) {
    current_.push_back(Draw{Kind::label, r, std::string(text)});
}

float RecordingGui::horizontal_slider(const Rect& r, float value, float min, float max) {
    float v = value;
    if (sliders_seen_ == slider_index_) {
        v = std::clamp(slider_value_, std::min(min, max), std::max(min, max));
    }
    ++sliders_seen_;
    current_.push_back(Draw{Kind::slider, r, {}, v});
    return v;
}

bool RecordingGui::toggle(const Rect& r, bool value, std::string_view text) {
    bool v = value;
    auto it = std::find(pending_presses_.begin(), pending_presses_.end(), text);
    if (it != pending_presses_.end()) {
        pending_presses_.erase(it);
        v = !value;
    }
    current_.push_back(Draw{Kind::toggle, r, std::string(text), v ? 1.0f : 0.0f});
    return v;
}

bool RecordingGui::drew_text(std::string_view text) const {
    return std::any_of(last_.begin(), last_.end(), [&](const Draw& d) { return d.text == text; });
}

}  // namespace engine
