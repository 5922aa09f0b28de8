/*
 * Simulates the Java side with a table of class definitions looked up by name. Calls from handles
 * are recorded first, then resolved to a class and a member, then run; a failed lookup is logged
 * and answers null. Bridge classes add and remove their definitions here and may post tasks, which
 * deliver_events() runs later. A process-wide slot names the current runtime, and a shared life
 * token tells handles and instances when theirs has gone.
 */
#include "services/android/java_runtime.h"

#include <utility>

#include "engine/log/log.h"

namespace android {

namespace {

// A reference to the slot, so the constructor and destructor can assign through it.
JavaRuntime*& current_slot() {
    static JavaRuntime* r = nullptr;
    return r;
}

// Callbacks per frame are few; room is made once so a quiet frame never allocates.
constexpr std::size_t k_posted_capacity = 16;

}  // namespace

JavaRuntime::JavaRuntime()
    : alive_(std::make_shared<engine::LifeToken>()), previous_current_(current_slot()) {
    posted_.reserve(k_posted_capacity);
    running_.reserve(k_posted_capacity);
    current_slot() = this;
}

// The token is shared with every instance made here, so clearing it makes their runtime() answer
// null. The slot goes back to the previous runtime only if this one still holds it.
JavaRuntime::~JavaRuntime() {
    alive_->alive = false;
    if (current_slot() == this) {
        current_slot() = previous_current_;
    }
}

JavaRuntime* JavaRuntime::current() {
    return current_slot();
}

// The name is copied out before def is moved. Defining a name again replaces the whole definition,
// including static fields set since.
void JavaRuntime::define_class(JavaClassDef def) {
    std::string name = def.name;
    classes_.insert_or_assign(std::move(name), std::move(def));
}

void JavaRuntime::remove_class(std::string_view name) {
    if (auto it = classes_.find(name); it != classes_.end()) {
        classes_.erase(it);
    }
}

bool JavaRuntime::has_class(std::string_view name) const {
    return classes_.contains(name);
}

// The pointer is valid only while the class stays defined, so callers finish with it before
// running a method that might remove the class.
JavaClassDef* JavaRuntime::find(std::string_view class_name) {
    auto it = classes_.find(class_name);
    if (it == classes_.end()) {
        engine::log_error("Java: class " + std::string(class_name) + " not found");
        return nullptr;
    }
    return &it->second;
}

void JavaRuntime::record(JavaCall::Kind kind, std::string_view class_name, std::string_view member,
                         const std::vector<JavaValue>& args, std::uint64_t object_id) {
    calls_.push_back(JavaCall{kind, std::string(class_name), std::string(member), args, object_id});
}

// Recorded before the lookup, so a call to an unknown class or method still shows in the log.
JavaValue JavaRuntime::call_static(std::string_view class_name, std::string_view method,
                                   const std::vector<JavaValue>& args) {
    record(JavaCall::Kind::static_method, class_name, method, args);
    JavaClassDef* def = find(class_name);
    if (!def) {
        return {};
    }
    auto it = def->static_methods.find(method);
    if (it == def->static_methods.end() || !it->second) {
        engine::log_error("Java: " + std::string(class_name) + " has no static method " +
                          std::string(method));
        return {};
    }
    // Copied: the method may redefine its own class.
    const JavaClassDef::Method fn = it->second;
    return fn(nullptr, args);
}

JavaValue JavaRuntime::call(const std::shared_ptr<JavaInstance>& self, std::string_view method,
                            const std::vector<JavaValue>& args) {
    if (!self) {
        engine::log_error("Java: " + std::string(method) + " called on a null object");
        return {};
    }
    record(JavaCall::Kind::instance_method, self->class_name(), method, args, self->id());
    JavaClassDef* def = find(self->class_name());
    if (!def) {
        return {};
    }
    auto it = def->methods.find(method);
    if (it == def->methods.end() || !it->second) {
        engine::log_error("Java: " + self->class_name() + " has no method " + std::string(method));
        return {};
    }
    // Copied for the same reason as in call_static(): the running function must survive a change
    // to its class.
    const JavaClassDef::Method fn = it->second;
    return fn(self.get(), args);
}

std::shared_ptr<JavaInstance> JavaRuntime::construct(std::string_view class_name,
                                                     const std::vector<JavaValue>& args) {
    record(JavaCall::Kind::constructor, class_name, "<init>", args);
    JavaClassDef* def = find(class_name);
    if (!def) {
        return nullptr;
    }
    // Without a constructor the arguments are recorded but otherwise unused. A constructor gets a
    // null self and must return the object it made.
    if (!def->constructor) {
        return new_instance(class_name);
    }
    const JavaClassDef::Method fn = def->constructor;
    return fn(nullptr, args).as_object();
}

JavaValue JavaRuntime::get_static(std::string_view class_name, std::string_view field) {
    record(JavaCall::Kind::get_static, class_name, field, {});
    JavaClassDef* def = find(class_name);
    if (!def) {
        return {};
    }
    auto it = def->static_fields.find(field);
    if (it == def->static_fields.end()) {
        engine::log_error("Java: " + std::string(class_name) + " has no static field " +
                          std::string(field));
        return {};
    }
    return it->second;
}

// Unlike get_static(), an unknown field is no error: it is created. The value is copied into the
// record before it is moved into the class.
void JavaRuntime::set_static(std::string_view class_name, std::string_view field, JavaValue value) {
    record(JavaCall::Kind::set_static, class_name, field, {value});
    if (JavaClassDef* def = find(class_name)) {
        def->static_fields.insert_or_assign(std::string(field), std::move(value));
    }
}

// Neither records the call nor checks that the class is defined; a later method call does that
// lookup. The object shares alive_, which lets it outlive the runtime and know it.
std::shared_ptr<JavaInstance> JavaRuntime::new_instance(std::string_view class_name) {
    return std::make_shared<JavaInstance>(std::string(class_name), next_object_id_++, this, alive_);
}

void JavaRuntime::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

// running_ is empty on entry, so the swap leaves posted_ empty and ready. If A posts B while it
// runs, B lands in posted_ and the loop's vector is not changed under it. clear() keeps the
// capacity, so the two buffers are reused in turn.
void JavaRuntime::deliver_events() {
    // Swapped out first: a task may post another, which waits for the next frame.
    running_.swap(posted_);
    for (auto& task : running_) {
        task();
    }
    running_.clear();
}

}  // namespace android
