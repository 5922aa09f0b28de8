#pragma once

#include <string_view>

namespace engine::reflect {

// What a registered number means and which values it may take: the unit
// the inspector shows beside it ("m", "N m", "degrees"; empty for a plain
// fraction) and the closed range scripts' `set` and the inspector keep it
// in. Registered with the field, so a tuning value and its limits are
// written in one place.
struct Measure {
    std::string_view unit;
    double min;
    double max;
};

// Common measures.
inline constexpr Measure k_fraction{"", 0.0, 1.0};  // 0..1

}  // namespace engine::reflect
