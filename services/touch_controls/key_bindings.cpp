/*
 * Turns the code stored for a driving action into the key that is read, and key codes into short
 * names. key() takes the stored value if bindable() passes it and otherwise the table's default,
 * so a missing store or a damaged entry still gives a key. key_name() also words the log line for
 * a rejected value.
 */
#include "services/touch_controls/key_bindings.h"

#include <string>

#include "engine/log/log.h"
#include "engine/store/progress_store.h"

namespace touch_controls {

bool KeyBindings::bindable(int code) {
    // Zero has to stay unbindable, because an unset entry reads as 0 and must fall through to the
    // default.
    return code > 0 && code < engine::key::mouse0 && code != engine::key::escape;
}

// The action indexes k_bindings unchecked, so Action::count must not be passed.
int KeyBindings::key(const engine::ProgressStore* store, Action action, int* told) {
    const Binding& b = k_bindings[static_cast<std::size_t>(action)];
    const int code = store ? store->get_int(b.store_key) : 0;
    if (bindable(code)) {
        return code;
    }
    // Only the reader that drives the keys tells, and once per bad value: it
    // reads every frame.
    if (code != 0 && told != nullptr && *told != code) {
        engine::log_error(std::string("KeyBindings: \"") + b.store_key + "\" holds " +
                          std::to_string(code) + ", which is no keyboard key; " + b.name +
                          " stays on " + key_name(b.default_code));
        *told = code;
    }
    return b.default_code;
}

// Letters and digits come back in one shared static buffer, so use or copy the text before the
// next call.
const char* KeyBindings::key_name(int code) {
    namespace key = engine::key;
    // Printable keys are their own upper-case letter or digit.
    static char one[2] = {0, 0};
    if (code >= 'a' && code <= 'z') {
        // For 'r' this is 114 - 97 + 65 = 82, which is 'R'.
        one[0] = static_cast<char>(code - 'a' + 'A');
        return one;
    }
    if (code >= '0' && code <= '9') {
        one[0] = static_cast<char>(code);
        return one;
    }
    static const char* const k_function[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                             "F7", "F8", "F9", "F10", "F11", "F12"};
    if (code >= key::f1 && code <= key::f12) {
        return k_function[code - key::f1];
    }
    switch (code) {
        case key::up_arrow:
            return "UP";
        case key::down_arrow:
            return "DOWN";
        case key::left_arrow:
            return "LEFT";
        case key::right_arrow:
            return "RIGHT";
        case key::space:
            return "SPACE";
        case key::return_key:
            return "ENTER";
        case key::tab:
            return "TAB";
        case key::backspace:
            return "BACKSPACE";
        case key::left_shift:
        case key::right_shift:
            return "SHIFT";
        case key::left_control:
        case key::right_control:
            return "CTRL";
        case key::left_alt:
        case key::right_alt:
            return "ALT";
        default:
            return "KEY";
    }
}

}  // namespace touch_controls
