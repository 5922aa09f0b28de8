#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/frame/engine_system.h"
#include "services/android/java_call.h"
#include "services/android/java_class_def.h"
#include "services/android/java_instance.h"
#include "services/android/java_value.h"

namespace android {

// The Java side of one running game: the simulated classes by name, the
// objects they make, and a record of every call made into it.
//
// A call to a class or member that does not exist is recorded, logged as an
// error and answers null, as a failed call on a device would be caught;
// nothing is thrown into the game.
//
// The Java side calls back into the game only through post(): the task runs
// on the main thread in the frame's service-event phase (deliver_events), in
// the order posted, never inside the Java call that caused it.
//
// Main thread only. One runtime runs at a time; current() is the last made
// and not yet destroyed.
class JavaRuntime final : public engine::EngineSystem {
  public:
    JavaRuntime();
    ~JavaRuntime() override;
    JavaRuntime(const JavaRuntime&) = delete;
    JavaRuntime& operator=(const JavaRuntime&) = delete;

    static JavaRuntime* current();

    // Adds a class, replacing one of the same name.
    void define_class(JavaClassDef def);
    void remove_class(std::string_view name);
    bool has_class(std::string_view name) const;

    JavaValue call_static(std::string_view class_name, std::string_view method,
                          const std::vector<JavaValue>& args);
    JavaValue call(const std::shared_ptr<JavaInstance>& self, std::string_view method,
                   const std::vector<JavaValue>& args);
    // `new class_name(args...)`; null when the class is unknown.
    std::shared_ptr<JavaInstance> construct(std::string_view class_name,
                                            const std::vector<JavaValue>& args);
    JavaValue get_static(std::string_view class_name, std::string_view field);
    void set_static(std::string_view class_name, std::string_view field, JavaValue value);

    // For class implementations: a fresh object of the class, unrecorded.
    std::shared_ptr<JavaInstance> new_instance(std::string_view class_name);
    // For class implementations: runs `task` in the next service-event phase.
    void post(std::function<void()> task);

    // Oldest first.
    const std::vector<JavaCall>& calls() const { return calls_; }
    const engine::LifeTokenPtr& life_token() const { return alive_; }

    // engine::EngineSystem
    void deliver_events() override;

  private:
    void record(JavaCall::Kind kind, std::string_view class_name, std::string_view member,
                const std::vector<JavaValue>& args, std::uint64_t object_id = 0);
    JavaClassDef* find(std::string_view class_name);

    std::map<std::string, JavaClassDef, std::less<>> classes_;
    std::vector<JavaCall> calls_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
    std::uint64_t next_object_id_ = 1;
    engine::LifeTokenPtr alive_;
    JavaRuntime* previous_current_ = nullptr;
};

}  // namespace android
