#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/overlay.h"
#include "services/android/java_instance.h"
#include "services/android/java_value.h"

namespace android {

class JavaRuntime;

// The desktop implementation of the game maker's Android utility class
// "com.kestrune.androidutilities.CallActivity": alert dialogs with one, two
// or three buttons, and toasts, drawn over the game in the window.
//
// Its contract, as the game uses it: the static method "getInstance" gives
// the one bridge object; "setObjectName" names the engine object that
// receives button callbacks; "dialogBoxWithOneButton" (title, message,
// positive text, icon name, tag), "dialogBoxWithTwoButtons" (... negative
// text ...), "dialogBoxWithThreeButtons" (... neutral text ...), "toastLong"
// and "toastShort" (message) show and return at once. A press closes the
// dialog and calls pressedPositive, pressedNegative or pressedNeutral, with
// the dialog's tag, on the named object through the class registry — on the
// main thread, in the next frame's service-event phase.
//
// Defining the class on the runtime is this object's job; it removes the
// class again when it goes, so the runtime never calls into a dead object.
class CallActivity final : public engine::OverlayLayer {
  public:
    static constexpr std::string_view k_class_name = "com.kestrune.androidutilities.CallActivity";
    // Native dialogs and toasts sit above everything the game draws.
    static constexpr int k_overlay_order = 300;
    // How long Android keeps a toast on screen.
    static constexpr double k_long_toast_seconds = 3.5;
    static constexpr double k_short_toast_seconds = 2.0;

    using Clock = std::function<double()>;  // seconds, never decreasing

    enum class Button { positive, negative, neutral };

    struct Dialog {
        int buttons = 1;
        std::string title;
        std::string message;
        std::string positive_text;
        std::string negative_text;  // two and three buttons
        std::string neutral_text;   // three buttons
        std::string icon;           // as passed; "" for none
        std::string tag;
    };
    struct Toast {
        std::string message;
        bool long_duration = false;
        double shown_at = 0.0;
    };

    // Without a clock toasts time out on the machine's steady clock.
    explicit CallActivity(JavaRuntime& runtime, Clock clock = {});
    ~CallActivity() override;
    CallActivity(const CallActivity&) = delete;
    CallActivity& operator=(const CallActivity&) = delete;

    // The receiver named through "setObjectName"; "" until then.
    const std::string& object_name() const { return object_name_; }
    // The newest open dialog, or null.
    const Dialog* open_dialog() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
    std::size_t open_dialog_count() const { return dialogs_.size(); }
    // The toast shown last, whether or not it is still on screen; null before the first.
    const Toast* latest_toast() const { return toasts_shown_ ? &latest_toast_ : nullptr; }
    bool toast_on_screen() const;

    // The player presses a button of the newest dialog. False when there is
    // no dialog or it has no such button.
    bool press(Button button);

    // engine::OverlayLayer
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

  private:
    JavaValue get_instance();
    JavaValue set_object_name(const std::vector<JavaValue>& args);
    JavaValue show_dialog(int buttons, const std::vector<JavaValue>& args);
    JavaValue show_toast(bool long_duration, const std::vector<JavaValue>& args);
    void draw_dialog(engine::OverlayPainter& painter, const Dialog& dialog);

    JavaRuntime& runtime_;
    Clock clock_;
    std::shared_ptr<JavaInstance> instance_;
    std::string object_name_;
    std::vector<Dialog> dialogs_;
    Toast latest_toast_;
    int toasts_shown_ = 0;
    std::optional<Button> pressed_in_draw_;
};

}  // namespace android
