/*
 * Builds tagged values, prints them, parses script text and compares the two. The of_ functions
 * set the tag and the members that go with it, and to_string and matches switch on the tag to pick
 * what to read. matches sends the expected text through the parsers here, so numbers, vectors and
 * booleans compare by meaning, not spelling.
 */
#include "engine/reflect/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"

namespace engine::reflect {

Value Value::of_bool(bool b) {
    Value v;
    v.type = Type::boolean;
    v.boolean = b;
    return v;
}
Value Value::of_number(double n) {
    Value v;
    v.type = Type::number;
    v.number = n;
    return v;
}
Value Value::of_text(std::string s) {
    Value v;
    v.type = Type::text;
    v.text = std::move(s);
    return v;
}
Value Value::of_vec3(glm::vec3 vec) {
    Value v;
    v.type = Type::vec3;
    v.vec = vec;
    return v;
}
Value Value::of_object(GameObject* o) {
    Value v;
    v.type = Type::object;
    v.object = o;
    return v;
}

Value Value::of_enum(int number, std::string name) {
    Value v;
    v.type = Type::enumeration;
    v.number = number;
    v.text = std::move(name);
    return v;
}

namespace {
std::string format_number(double n) {
    char buf[64];
    // Near-integers print without a fraction: 3.0000000001 gives "3". Fractions, and sizes from
    // 1e15 up, get six significant digits, so a float 0.1 held as 0.10000000149 prints as "0.1".
    if (std::abs(n - std::round(n)) < 1e-9 && std::abs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", n);
    } else {
        std::snprintf(buf, sizeof buf, "%.6g", n);
    }
    return buf;
}
}  // namespace

std::string Value::to_string() const {
    switch (type) {
        case Type::none:
            return "(nothing)";
        case Type::boolean:
            return boolean ? "yes" : "no";
        case Type::number:
            return format_number(number);
        case Type::text:
            return "\"" + text + "\"";
        case Type::vec3:
            return format_number(vec.x) + "," + format_number(vec.y) + "," + format_number(vec.z);
        case Type::object:
            return object ? object->name() : "none";
        // A number that no enumeration value names has empty text, so the number itself is shown.
        case Type::enumeration:
            return text.empty() ? format_number(number) : text;
    }
    return "?";
}

bool parse_bool(std::string_view t, bool& out) {
    if (t == "yes" || t == "true" || t == "1" || t == "on") {
        out = true;
        return true;
    }
    if (t == "no" || t == "false" || t == "0" || t == "off") {
        out = false;
        return true;
    }
    return false;
}

bool parse_number(std::string_view t, double& out) {
    if (t.empty()) {
        return false;
    }
    // strtod needs a terminated string, which a view does not promise.
    std::string s(t);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be consumed, so "12px" fails, and "1e999" fails because it overflows to
    // infinity. out may have been written even when the result is false.
    return end && *end == '\0' && std::isfinite(out);
}

bool parse_vec3(std::string_view t, glm::vec3& out) {
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const auto comma = t.find(',');
        // The first two passes need a comma and the last must have none: "1,2" fails on the second
        // pass, "1,2,3,4" on the third.
        if ((i < 2) != (comma != std::string_view::npos)) {
            return false;
        }
        const std::string_view piece = i < 2 ? t.substr(0, comma) : t;
        if (!parse_number(piece, parts[i])) {
            return false;
        }
        if (i < 2) {
            t.remove_prefix(comma + 1);
        }
    }
    // Assigned only once all three parts have parsed, so a failure leaves out untouched.
    out = glm::vec3(static_cast<float>(parts[0]), static_cast<float>(parts[1]),
                    static_cast<float>(parts[2]));
    return true;
}

namespace {
constexpr double k_tolerance = 1e-4;
}

bool matches(const Value& actual, std::string_view expected) {
    switch (actual.type) {
        case Value::Type::none:
            return false;
        case Value::Type::boolean: {
            bool b = false;
            return parse_bool(expected, b) && b == actual.boolean;
        }
        case Value::Type::number: {
            double n = 0;
            return parse_number(expected, n) && std::abs(n - actual.number) <= k_tolerance;
        }
        case Value::Type::vec3: {
            glm::vec3 v;
            return parse_vec3(expected, v) && std::abs(v.x - actual.vec.x) <= k_tolerance &&
                   std::abs(v.y - actual.vec.y) <= k_tolerance &&
                   std::abs(v.z - actual.vec.z) <= k_tolerance;
        }
        case Value::Type::object:
            if (!actual.object) {
                return expected == "none" || expected == "null";
            }
            return actual.object->name() == expected;
        case Value::Type::enumeration: {
            double n = 0;
            // Text that parses as a number is compared with the number alone; other text must
            // equal the name. With number 1 and name "Rotating", both "1" and "Rotating" match.
            if (parse_number(expected, n)) {
                return n == actual.number;
            }
            return !actual.text.empty() && actual.text == expected;
        }
        case Value::Type::text:
            if (!expected.empty() && expected.back() == '*') {
                // A lone "*" leaves an empty prefix and matches any text, even empty; text shorter
                // than the prefix does not match.
                const std::string_view prefix = expected.substr(0, expected.size() - 1);
                return actual.text.compare(0, prefix.size(), prefix) == 0;
            }
            return actual.text == expected;
    }
    return false;
}

}  // namespace engine::reflect
