#pragma once

// The keys and axes a script may name, so "key-down escpae" and
// "axis Vertcal 1" fail at their line instead of holding nothing.

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct KeyName {
    std::string name;  // "space", "f3", "left-shift"
    int code;          // the engine key code
};

// Every named key, in code order.
const std::vector<KeyName>& key_names();

// A key by name or by engine code (0 up to the engine's key count); on a
// refusal says why in *error, with the nearest name.
bool parse_key(std::string_view word, int& code, std::string& error);

struct AxisName {
    std::string name;  // as the game reads it: "Vertical"
    double limit;      // values run -limit..limit
};

// The axes the game's input sources feed and its behaviours read.
const std::vector<AxisName>& axis_names();
const AxisName* find_axis(std::string_view name);

}  // namespace scenario
