/*
 * Turns the words a script uses for keys and axes into engine key codes and axis entries. Both
 * tables are built on first use and stay unchanged afterwards, and the lookups scan them from the
 * front for an exact, case-sensitive match. A key word is tried as a name first and as a decimal
 * code second; when both fail, the same table supplies the names for the error text. An axis miss
 * carries no text, just a null pointer.
 */
#include "app/scenario/input_names.h"

#include <charconv>

#include "app/scenario/script_text.h"
#include "engine/input/key_code.h"

namespace scenario {

const std::vector<KeyName>& key_names() {
    static const std::vector<KeyName> keys = [] {
        namespace key = engine::key;
        std::vector<KeyName> k = {
            {"backspace", key::backspace}, {"tab", key::tab},     {"enter", key::return_key},
            {"escape", key::escape},       {"space", key::space},
        };
        // A bare number is a key code, so the digit keys go by the engine's
        // own name for them.
        for (int i = 0; i < 10; ++i) {
            // "alpha7" gets alpha0 + 7, while the word "7" alone goes through parse_key as code 7.
            k.push_back({"alpha" + std::to_string(i), key::alpha0 + i});
        }
        for (int i = 0; i < 26; ++i) {
            // Relies on the engine's letter codes running consecutively from key::a: i = 2 gives
            // "c" and key::a + 2.
            k.push_back({std::string(1, static_cast<char>('a' + i)), key::a + i});
        }
        // The navigation block keeps the codes the window maps its keys to.
        const std::vector<KeyName> block = {
            {"up", key::up_arrow},
            {"down", key::down_arrow},
            {"right", key::right_arrow},
            {"left", key::left_arrow},
            {"insert", 277},
            {"home", 278},
            {"end", 279},
            {"page-up", 280},
            {"page-down", 281},
        };
        k.insert(k.end(), block.begin(), block.end());
        for (int i = 0; i < 12; ++i) {
            // The name counts from 1 and the code offset from 0, so i = 11 gives "f12" with f1 +
            // 11.
            k.push_back({"f" + std::to_string(i + 1), key::f1 + i});
        }
        const std::vector<KeyName> modifiers = {
            {"right-shift", key::right_shift},
            {"left-shift", key::left_shift},
            {"right-ctrl", 305},
            {"left-ctrl", 306},
            {"right-alt", 307},
            {"left-alt", 308},
            {"mouse0", key::mouse0},
            {"mouse1", key::mouse1},
            {"mouse2", key::mouse2},
        };
        k.insert(k.end(), modifiers.begin(), modifiers.end());
        // The controller's buttons, as screens that wait for one read them.
        const std::vector<KeyName> pad = {
            {"pad-a", key::pad_south},          {"pad-b", key::pad_east},
            {"pad-x", key::pad_west},           {"pad-y", key::pad_north},
            {"pad-back", key::pad_back},        {"pad-start", key::pad_start},
            {"pad-lb", key::pad_left_shoulder}, {"pad-rb", key::pad_right_shoulder},
            {"pad-ls", key::pad_left_stick},    {"pad-rs", key::pad_right_stick},
            {"pad-up", key::pad_dpad_up},       {"pad-down", key::pad_dpad_down},
            {"pad-left", key::pad_dpad_left},   {"pad-right", key::pad_dpad_right},
            {"pad-lt", key::pad_left_trigger},  {"pad-rt", key::pad_right_trigger},
        };
        k.insert(k.end(), pad.begin(), pad.end());
        return k;
    }();
    return keys;
}

// Writes code only on success and error only on refusal, leaving the other untouched.
bool parse_key(std::string_view word, int& code, std::string& error) {
    for (const KeyName& k : key_names()) {
        if (k.name == word) {
            code = k.code;
            return true;
        }
    }
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    // The number must use up the word: "12x" stops at the x and is refused as an unknown key. An
    // overflowing number still has all its digits consumed, so it counts as whole and gets the
    // range message instead.
    const bool whole =
        !word.empty() && stop == end && (ec == std::errc{} || ec == std::errc::result_out_of_range);
    if (whole) {
        // ec has to be tested as well as value, because an overflow leaves value at 0, which would
        // pass as a valid code.
        if (ec != std::errc{} || value < 0 || value >= engine::key::count) {
            error = "key code " + std::string(word) + " is out of range (0.." +
                    std::to_string(engine::key::count - 1) + ")";
            return false;
        }
        code = value;
        return true;
    }
    std::vector<std::string> names;
    for (const KeyName& k : key_names()) {
        names.push_back(k.name);
    }
    error = unknown("key", word, names, "keys", "--script-help");
    return false;
}

const std::vector<AxisName>& axis_names() {
    // Throttle and steering run -1..1; the pointer axes carry a frame's
    // movement, so they are only kept finite and plausible.
    static const std::vector<AxisName> axes = {
        {"Horizontal", 1.0},           {"Vertical", 1.0}, {"Mouse X", 1000.0}, {"Mouse Y", 1000.0},
        {"Mouse ScrollWheel", 1000.0},
    };
    return axes;
}

// The result points into the static table, so the caller must not free it. "vertical" finds
// nothing, as the entry is "Vertical".
const AxisName* find_axis(std::string_view name) {
    for (const AxisName& a : axis_names()) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

}  // namespace scenario
