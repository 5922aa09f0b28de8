/*
 * Routes operations on a Java object through the runtime that made it. Method calls go to that
 * runtime, which finds the class and runs the method, while get() and set() work on the instance's
 * own field map. Both paths first pass runtime_of(), so a null or outlived handle is logged and
 * does nothing.
 */
#include "services/android/java_object.h"

#include <utility>

#include "engine/log/log.h"
#include "services/android/java_runtime.h"

namespace android {

namespace {
// class_name() returns a reference, so a null handle needs a string that outlives the call.
const std::string k_no_class;

JavaRuntime* runtime_of(const std::shared_ptr<JavaInstance>& instance, std::string_view what) {
    if (!instance) {
        engine::log_error("Java: " + std::string(what) + " on a null object");
        return nullptr;
    }
    JavaRuntime* r = instance->runtime();
    if (!r) {
        engine::log_error("Java: " + std::string(what) + " on a " + instance->class_name() +
                          " whose Android side has stopped");
    }
    return r;
}
}  // namespace

// Uses the runtime current at this moment; the handle's later calls go by the instance's own
// runtime instead.
JavaObject JavaObject::create(std::string_view class_name, const std::vector<JavaValue>& args) {
    JavaRuntime* r = JavaRuntime::current();
    if (!r) {
        engine::log_error("Java: no Android side is running to make a " + std::string(class_name));
        return {};
    }
    return JavaObject(r->construct(class_name, args));
}

const std::string& JavaObject::class_name() const {
    return instance_ ? instance_->class_name() : k_no_class;
}

JavaValue JavaObject::call_value(std::string_view method,
                                 const std::vector<JavaValue>& args) const {
    JavaRuntime* r = runtime_of(instance_, method);
    return r ? r->call(instance_, method, args) : JavaValue();
}

void JavaObject::call(std::string_view method, const std::vector<JavaValue>& args) const {
    call_value(method, args);
}

JavaObject JavaObject::call_object(std::string_view method,
                                   const std::vector<JavaValue>& args) const {
    return JavaObject(call_value(method, args).as_object());
}

// Field reads bypass the runtime's call log, and a missing field gives a null value without an
// error. The runtime is still checked first, so fields cannot be read after it stops.
JavaValue JavaObject::get(std::string_view field) const {
    if (!runtime_of(instance_, field)) {
        return {};
    }
    auto it = instance_->fields.find(field);
    return it == instance_->fields.end() ? JavaValue() : it->second;
}

// Adds the field if the object does not have it yet.
void JavaObject::set(std::string_view field, JavaValue value) const {
    if (runtime_of(instance_, field)) {
        instance_->fields.insert_or_assign(std::string(field), std::move(value));
    }
}

}  // namespace android
