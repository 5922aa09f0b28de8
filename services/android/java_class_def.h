#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/android/java_value.h"

namespace android {

class JavaInstance;

// How a simulated Java class behaves: its static methods and fields, its
// instance methods and its constructor. Methods are looked up by name (the
// classes the game uses do not overload).
struct JavaClassDef {
    // `self` is null for static methods and constructors (which receive the
    // fresh object through the runtime's new_instance and return it).
    using Method = std::function<JavaValue(JavaInstance* self, const std::vector<JavaValue>& args)>;

    std::string name;
    std::map<std::string, Method, std::less<>> static_methods;
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, JavaValue, std::less<>> static_fields;
    // Empty: `new` makes a plain object whatever the arguments.
    Method constructor;
};

}  // namespace android
