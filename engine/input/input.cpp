/*
 * Turns the key and axis levels reported by input sources into per-frame state. Sources write keys
 * into held_; begin_frame() polls them, then copies held_ into latched_, which the key queries
 * read together with the frame before. Axes skip this latching: a stored value is readable at once
 * and stays until overwritten or released.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/input/key_code.h"

namespace engine {

namespace {
// Guards the fixed arrays: -1 and 512 are refused, 0 and 511 accepted.
bool in_range(int code) {
    return code >= 0 && code < key::count;
}
// The array slot of a code already checked with in_range().
std::size_t slot(int code) {
    return static_cast<std::size_t>(code);
}
}  // namespace

Input::Input() {
    axes_.reserve(16);
}

bool Input::get_key(int code) const {
    return in_range(code) && latched_[slot(code)];
}

bool Input::get_key_down(int code) const {
    return in_range(code) && latched_[slot(code)] && !latched_previous_[slot(code)];
}

bool Input::get_key_up(int code) const {
    return in_range(code) && !latched_[slot(code)] && latched_previous_[slot(code)];
}

float Input::get_axis(std::string_view name) const {
    for (const auto& a : axes_) {
        if (a.name == name) {
            return a.value;
        }
    }
    return 0.0f;
}

void Input::set_key(int code, bool held) {
    if (in_range(code)) {
        held_[slot(code)] = held;
    }
}

void Input::set_axis(std::string_view name, float value) {
    // Finiteness is tested first because std::clamp would let a NaN through.
    store_axis(name, std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f);
}

void Input::set_motion_axis(std::string_view name, float value) {
    store_axis(name, std::isfinite(value) ? value : 0.0f);
}

void Input::store_axis(std::string_view name, float value) {
    for (auto& a : axes_) {
        if (a.name == name) {
            a.value = value;
            return;
        }
    }
    axes_.push_back(Axis{std::string(name), value});
}

// Keys still read as held until the next begin_frame(), which then reports their release; axes
// drop to zero immediately.
void Input::release_all() {
    held_.fill(false);
    for (auto& a : axes_) {
        a.value = 0.0f;
    }
}

Attachment Input::add_source(InputSource* source) {
    GM_CHECK(source, "add_source needs a source");
    GM_CHECK(std::find(sources_.begin(), sources_.end(), source) == sources_.end(),
             "this input source is already attached");
    sources_.push_back(source);
    return Attachment(
        [](void* host, void* item) {
            static_cast<Input*>(host)->remove_source(static_cast<InputSource*>(item));
        },
        this, source);
}

void Input::remove_source(InputSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Input::begin_frame() {
    // poll() must not attach or detach sources, as changing the vector would invalidate this loop.
    for (InputSource* s : sources_) {
        s->poll(*this);
    }
    // The old latch must be saved before it is overwritten, or no edge would ever show. A key
    // newly held gives previous false and latched true, so get_key_down() holds for one frame. A
    // press and release between two latches leaves no trace.
    latched_previous_ = latched_;
    latched_ = held_;
}

}  // namespace engine
