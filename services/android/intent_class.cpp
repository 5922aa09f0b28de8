/*
 * Registers a Java intent class whose setters write into the instance's field map. A script reads
 * the constants, sets an action, a type and extras on an instance, then has createChooser wrap it
 * in a second instance. GameActivity later reads those fields back under the same keys, so the
 * constants are the contract between the two.
 */
#include "services/android/intent_class.h"

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "services/android/java_class_def.h"
#include "services/android/java_instance.h"
#include "services/android/java_runtime.h"

namespace android {

namespace {

// The count is tested first, which keeps args[i] in range: two arguments for setAction give ok =
// false and the loop does not run. A mismatch is logged once and the caller then leaves the intent
// unchanged.
bool strings(const std::vector<JavaValue>& args, std::size_t count, std::string_view method) {
    bool ok = args.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i) {
        ok = args[i].is_string();
    }
    if (!ok) {
        engine::log_error("Java: Intent." + std::string(method) + " takes " +
                          std::to_string(count) + " strings; the call is ignored");
    }
    return ok;
}

}  // namespace

IntentClass::IntentClass(JavaRuntime& runtime) : runtime_(runtime) {
    JavaClassDef def;
    def.name = std::string(k_class_name);
    def.static_fields["ACTION_SEND"] = JavaValue(k_action_send);
    def.static_fields["ACTION_CHOOSER"] = JavaValue(k_action_chooser);
    def.static_fields["EXTRA_SUBJECT"] = JavaValue(k_extra_subject);
    def.static_fields["EXTRA_TEXT"] = JavaValue(k_extra_text);
    def.static_fields["EXTRA_INTENT"] = JavaValue(k_extra_intent);
    def.static_fields["EXTRA_TITLE"] = JavaValue(k_extra_title);
    def.methods["setAction"] = [](JavaInstance* self, const std::vector<JavaValue>& args) {
        if (self && strings(args, 1, "setAction")) {
            self->fields["action"] = args[0];
        }
        return JavaValue();
    };
    def.methods["setType"] = [](JavaInstance* self, const std::vector<JavaValue>& args) {
        if (self && strings(args, 1, "setType")) {
            self->fields["type"] = args[0];
        }
        return JavaValue();
    };
    // Extras share one map with the action and type, and a repeated key replaces the earlier
    // value.
    def.methods["putExtra"] = [](JavaInstance* self, const std::vector<JavaValue>& args) {
        // The key is a string; the value may be anything the game passes.
        if (self && args.size() == 2 && args[0].is_string()) {
            self->fields[args[0].as_string()] = args[1];
        } else {
            engine::log_error("Java: Intent.putExtra takes a key and a value; the call is ignored");
        }
        return JavaValue();
    };
    // Needs this for the runtime that makes the chooser; the setters touch only self and capture
    // nothing.
    def.static_methods["createChooser"] = [this](JavaInstance*,
                                                 const std::vector<JavaValue>& args) {
        if (args.size() != 2 || !args[0].as_object() || !args[1].is_string()) {
            engine::log_error(
                "Java: Intent.createChooser takes an intent and a title; the call answers null");
            return JavaValue();
        }
        // Made directly through new_instance, so the call log shows createChooser but no separate
        // constructor call.
        auto chooser = runtime_.new_instance(k_class_name);
        chooser->fields["action"] = JavaValue(k_action_chooser);
        chooser->fields[std::string(k_extra_intent)] = args[0];
        chooser->fields[std::string(k_extra_title)] = args[1];
        return JavaValue(chooser);
    };
    runtime_.define_class(std::move(def));
}

// Removing the class drops the createChooser entry, which would otherwise keep a pointer to this
// object.
IntentClass::~IntentClass() {
    runtime_.remove_class(k_class_name);
}

}  // namespace android
