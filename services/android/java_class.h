#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/life_token.h"
#include "services/android/java_object.h"
#include "services/android/java_value.h"

namespace android {

class JavaRuntime;

// A handle to a Java class by its full name, bound to the runtime that runs
// when it is made. An unknown class is logged when the handle is made; its
// calls are recorded, logged and answer null.
class JavaClass {
  public:
    JavaClass() = default;
    explicit JavaClass(std::string name);

    const std::string& name() const { return name_; }
    bool is_null() const { return name_.empty(); }

    JavaValue call_static(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    JavaObject call_static_object(std::string_view method,
                                  const std::vector<JavaValue>& args = {}) const;
    JavaValue get_static(std::string_view field) const;
    void set_static(std::string_view field, JavaValue value) const;

  private:
    JavaRuntime* runtime(std::string_view what) const;

    std::string name_;
    JavaRuntime* runtime_ = nullptr;
    engine::LifeTokenPtr runtime_alive_;
};

}  // namespace android
