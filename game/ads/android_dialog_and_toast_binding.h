#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/event/event.h"
#include "engine/reflect/registry.h"
#include "services/android/java_class.h"
#include "services/android/java_object.h"

namespace game {

// The native bridge: forwards dialogs (one, two or three buttons) and toasts
// to the game maker's Android utility class, and turns its button callbacks
// into static events. Its operations use only the class's static state, so
// they keep working after the scene that held it has gone: `instance` is the
// bridge callers use, and when that bridge's object is destroyed it moves to
// a bridge of the class's own that belongs to no object (detached()), so it
// still designates a working bridge and never dangles.
//
// Inside the editor every operation returns at once. Until the bridge has
// been set up (before its first frame) dialogs and toasts do nothing.
class AndroidDialogAndToastBinding : public engine::Behaviour {
  public:
    static constexpr std::string_view k_java_class = "com.kestrune.androidutilities.CallActivity";

    static inline android::JavaObject jo;
    static inline android::JavaClass jc;
    static inline AndroidDialogAndToastBinding* instance = nullptr;
    // Listeners receive the tag of the dialog whose button was pressed.
    static inline engine::Event<std::string> pressedPositiveEvent;
    static inline engine::Event<std::string> pressedNegativeEvent;
    static inline engine::Event<std::string> pressedNeutralEvent;

    void start() override;
    void on_destroy() override;

    void dialogBoxWithOneButton(const std::string& title, const std::string& message,
                                const std::string& positiveButtonText, const std::string& iconName,
                                const std::string& Tag);
    void dialogBoxWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& positiveButtonText,
                                 const std::string& negativeButtonText, const std::string& iconName,
                                 const std::string& Tag);
    void dialogBoxWithThreeButtons(const std::string& title, const std::string& message,
                                   const std::string& positiveButtonText,
                                   const std::string& negativeButtonText,
                                   const std::string& neutralButtonText,
                                   const std::string& iconName, const std::string& Tag);
    void toastLong(std::string message);
    void toastShort(std::string message);

    // Called back by the Java side, by this object's name.
    void pressedPositive(std::string tag);
    void pressedNegative(std::string tag);
    void pressedNeutral(std::string tag);

    // The bridge `instance` designates once the set-up bridge's object is gone.
    // It has no object (game_object() must not be called on it); its
    // operations work through the static state as every bridge's do.
    static AndroidDialogAndToastBinding& detached();

  private:
    // False inside the editor and before set-up: the call is not forwarded.
    static bool can_forward();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<AndroidDialogAndToastBinding>& r);

}  // namespace game
