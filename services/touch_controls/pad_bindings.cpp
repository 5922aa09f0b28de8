/*
 * Resolves controller actions to buttons through the store, changes those bindings and reads how
 * far a button is pressed. button() is the common path: a bindable stored code wins, anything else
 * gives the default. bind() refuses what button() would not accept, and clash() compares resolved
 * buttons, so defaults take part too.
 */
#include "services/touch_controls/pad_bindings.h"

#include <iterator>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/device_state.h"
#include "engine/store/progress_store.h"

namespace touch_controls {

namespace key = engine::key;

bool PadBindings::bindable(int code) {
    return code >= key::pad_first && code <= key::pad_last && code != key::pad_east &&
           code != key::pad_back && code != key::pad_start;
}

int PadBindings::button(const engine::ProgressStore* store, Action action, int* told) {
    const Binding& b = k_bindings[static_cast<std::size_t>(action)];
    const int code = store ? store->get_int(b.store_key) : 0;
    if (bindable(code)) {
        return code;
    }
    // Without told nothing remembers the bad value, so each such call logs again; a reader that
    // runs every frame should pass the same int for the same action.
    if (code != 0 && (told == nullptr || *told != code)) {
        engine::log_error(std::string("PadBindings: \"") + b.store_key + "\" holds " +
                          std::to_string(code) + ", which is no controller button; " + b.name +
                          " stays on " + button_name(b.default_code));
        if (told != nullptr) {
            *told = code;
        }
    }
    return b.default_code;
}

bool PadBindings::bind(engine::ProgressStore& store, Action action, int code) {
    if (!bindable(code)) {
        return false;
    }
    store.set_int(k_bindings[static_cast<std::size_t>(action)].store_key, code);
    return true;
}

void PadBindings::reset(engine::ProgressStore& store) {
    for (const Binding& b : k_bindings) {
        store.set_int(b.store_key, 0);  // 0 reads as the default
    }
}

namespace {

// The binding without a log line: the reader that drives the pad is the one
// that tells of a bad value.
int quietly(const engine::ProgressStore* store, PadBindings::Action action) {
    // Starting told at the stored value makes button() see a bad code as already reported, which
    // keeps it silent.
    int told =
        store ? store->get_int(PadBindings::k_bindings[static_cast<std::size_t>(action)].store_key)
              : 0;
    return PadBindings::button(store, action, &told);
}

}  // namespace

// Returns the first match in enum order. If handbrake is stored as the right trigger and
// accelerate is unset, clash for handbrake gives accelerate. Test the result against Action::count
// before using it as an index.
PadBindings::Action PadBindings::clash(const engine::ProgressStore* store, Action action) {
    const int code = quietly(store, action);
    for (std::size_t i = 0; i < k_count; ++i) {
        const auto other = static_cast<Action>(i);
        if (other != action && quietly(store, other) == code) {
            return other;
        }
    }
    return Action::count;
}

float PadBindings::value(const engine::GamepadState& pad, int code) {
    if (!pad.connected) {
        return 0.0f;
    }
    if (code == key::pad_left_trigger) {
        return pad.left_trigger;
    }
    if (code == key::pad_right_trigger) {
        return pad.right_trigger;
    }
    return pad.held(code) ? 1.0f : 0.0f;
}

const char* PadBindings::button_name(int code) {
    static constexpr const char* k_names[] = {
        "A",  "B",  "X",    "Y",      "BACK",   "START",   "LB", "RB",
        "LS", "RS", "D-UP", "D-DOWN", "D-LEFT", "D-RIGHT", "LT", "RT",
    };
    // This checks only the length; the names must also stay in the order of the codes, since the
    // offset from pad_first picks the name.
    static_assert(std::size(k_names) == key::pad_last - key::pad_first + 1);
    if (code < key::pad_first || code > key::pad_last) {
        return "?";
    }
    return k_names[code - key::pad_first];
}

}  // namespace touch_controls
