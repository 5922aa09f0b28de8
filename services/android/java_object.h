#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/android/java_instance.h"
#include "services/android/java_value.h"

namespace android {

// A handle to an object on the Java side. A default-made handle is null: a
// call through it is logged as an error and does nothing, as is a call
// through a handle whose runtime has stopped.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

    // `new class_name(args...)` in the running runtime.
    static JavaObject create(std::string_view class_name, const std::vector<JavaValue>& args = {});

    bool is_null() const { return !instance_; }
    const std::shared_ptr<JavaInstance>& instance() const { return instance_; }
    // The class name, or "" for a null handle.
    const std::string& class_name() const;
    // As an argument of another call.
    operator JavaValue() const { return JavaValue(instance_); }  // NOLINT

    void call(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    JavaValue call_value(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    JavaObject call_object(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    JavaValue get(std::string_view field) const;
    void set(std::string_view field, JavaValue value) const;

  private:
    std::shared_ptr<JavaInstance> instance_;
};

}  // namespace android
