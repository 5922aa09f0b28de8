#pragma once

#include <string_view>

namespace android {

class JavaRuntime;

// The desktop stand-in for the platform's "android.content.Intent": the
// constants with the platform's own values, a plain constructor, the setters
// the game uses and the static "createChooser". An intent is an ordinary
// Java object whose instance fields hold what was set ("action", "type",
// and one field per extra under the extra's key); a chooser is an intent of
// action ACTION_CHOOSER whose "android.intent.extra.INTENT" field holds the
// wrapped intent and "android.intent.extra.TITLE" the title.
//
// Every call is recorded by the runtime as any other. The class is defined
// on the runtime when this is made and removed when it goes.
class IntentClass {
  public:
    static constexpr std::string_view k_class_name = "android.content.Intent";
    static constexpr std::string_view k_action_send = "android.intent.action.SEND";
    static constexpr std::string_view k_action_chooser = "android.intent.action.CHOOSER";
    static constexpr std::string_view k_extra_subject = "android.intent.extra.SUBJECT";
    static constexpr std::string_view k_extra_text = "android.intent.extra.TEXT";
    static constexpr std::string_view k_extra_intent = "android.intent.extra.INTENT";
    static constexpr std::string_view k_extra_title = "android.intent.extra.TITLE";

    explicit IntentClass(JavaRuntime& runtime);
    ~IntentClass();
    IntentClass(const IntentClass&) = delete;
    IntentClass& operator=(const IntentClass&) = delete;

  private:
    JavaRuntime& runtime_;
};

}  // namespace android
