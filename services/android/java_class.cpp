/*
 * Forwards static calls and field access to the runtime that was current when the handle was made.
 * Each operation first passes through runtime(), which checks a shared life token before giving
 * out the raw pointer. The class itself is looked up by name on every call.
 */
#include "services/android/java_class.h"

#include <utility>

#include "engine/log/log.h"
#include "services/android/java_runtime.h"

namespace android {

// With no runtime the token stays null, so later calls are refused even if a runtime starts
// afterwards. An unknown class still leaves the handle bound, and it begins to work once that
// class is defined.
JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    runtime_ = JavaRuntime::current();
    if (!runtime_) {
        engine::log_error("Java: no Android side is running for class " + name_);
        return;
    }
    runtime_alive_ = runtime_->life_token();
    if (!runtime_->has_class(name_)) {
        engine::log_error("Java: class " + name_ + " not found");
    }
}

// The token outlives the runtime, so it can be asked when runtime_ may already point at freed
// memory.
JavaRuntime* JavaClass::runtime(std::string_view what) const {
    if (runtime_alive_ && runtime_alive_->alive) {
        return runtime_;
    }
    engine::log_error("Java: " + std::string(what) + " on class " +
                      (name_.empty() ? std::string("(none)") : name_) +
                      ", which has no running Android side");
    return nullptr;
}

JavaValue JavaClass::call_static(std::string_view method,
                                 const std::vector<JavaValue>& args) const {
    JavaRuntime* r = runtime(method);
    return r ? r->call_static(name_, method, args) : JavaValue();
}

JavaObject JavaClass::call_static_object(std::string_view method,
                                         const std::vector<JavaValue>& args) const {
    return JavaObject(call_static(method, args).as_object());
}

JavaValue JavaClass::get_static(std::string_view field) const {
    JavaRuntime* r = runtime(field);
    return r ? r->get_static(name_, field) : JavaValue();
}

void JavaClass::set_static(std::string_view field, JavaValue value) const {
    if (JavaRuntime* r = runtime(field)) {
        r->set_static(name_, field, std::move(value));
    }
}

}  // namespace android
