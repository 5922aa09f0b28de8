#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/android/java_value.h"

namespace android {

// One call made into the Java side, recorded whether or not it succeeded.
struct JavaCall {
    enum class Kind { static_method, instance_method, constructor, get_static, set_static };

    Kind kind = Kind::static_method;
    std::string class_name;
    // The method or field; constructors are "<init>".
    std::string member;
    std::vector<JavaValue> args;
    std::uint64_t object_id = 0;  // instance calls
};

}  // namespace android
