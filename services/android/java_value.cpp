/*
 * Turns the tagged values that cross the Java boundary into text, and makes an object value's tag
 * depend on whether there is an object.
 */
#include "services/android/java_value.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "services/android/java_instance.h"

namespace android {

// An empty pointer leaves the default null type, so Type::object implies a non-null object_, which
// to_string() dereferences unchecked.
JavaValue::JavaValue(std::shared_ptr<JavaInstance> object) {
    if (object) {
        type_ = Type::object;
        object_ = std::move(object);
    }
}

std::string JavaValue::to_string() const {
    switch (type_) {
        case Type::null:
            return "null";
        case Type::boolean:
            return integer_ != 0 ? "true" : "false";
        case Type::integer:
            return std::to_string(integer_);
        case Type::floating: {
            // Shortest form that reads back exactly: 0.5 gives "0.5", 2.0 gives "2".
            std::array<char, 32> buf{};
            const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), floating_);
            return ec == std::errc{} ? std::string(buf.data(), end) : std::string("NaN");
        }
        case Type::string:
            return string_;
        case Type::object: {
            std::array<char, 24> id{};
            std::snprintf(id.data(), id.size(), "%llx",
                          static_cast<unsigned long long>(object_->id()));
            // The id is in hexadecimal: 255 ends in "@ff".
            return object_->class_name() + "@" + id.data();
        }
    }
    return "null";
}

}  // namespace android
