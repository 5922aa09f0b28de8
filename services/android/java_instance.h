#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/life_token.h"
#include "services/android/java_value.h"

namespace android {

class JavaRuntime;

// An object living on the Java side. Handles (JavaObject, JavaValue) share
// it; it remembers the runtime that made it, so a call through a handle that
// outlived its runtime is refused instead of reaching freed memory.
class JavaInstance {
  public:
    JavaInstance(std::string class_name, std::uint64_t id, JavaRuntime* runtime,
                 engine::LifeTokenPtr runtime_alive)
        : class_name_(std::move(class_name)),
          id_(id),
          runtime_(runtime),
          runtime_alive_(std::move(runtime_alive)) {}

    const std::string& class_name() const { return class_name_; }
    std::uint64_t id() const { return id_; }
    // The runtime that made the object, while it still runs.
    JavaRuntime* runtime() const {
        return runtime_alive_ && runtime_alive_->alive ? runtime_ : nullptr;
    }

    // Instance fields, by name.
    std::map<std::string, JavaValue, std::less<>> fields;

  private:
    std::string class_name_;
    std::uint64_t id_;
    JavaRuntime* runtime_;
    engine::LifeTokenPtr runtime_alive_;
};

}  // namespace android
