/*
 * Exposes a Java class, by name, whose methods are lambdas bound to one C++ object, and plays the
 * Android side of them in the overlay. Calls arriving through the runtime have their arguments
 * checked, then either push a dialog on a stack or replace the current toast. Drawing shows the
 * top dialog and notes which button was hit; the press is carried out once drawing is done. A
 * press pops the dialog and posts a closure to the runtime, which later looks up the world and
 * class registry and sends the answer to the named object.
 */
#include "services/android/call_activity.h"

#include <chrono>
#include <utility>

#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toast_box.h"
#include "services/android/java_class_def.h"
#include "services/android/java_runtime.h"

namespace android {

namespace {

double steady_seconds() {
    using clock = std::chrono::steady_clock;
    // Fixed by the first call, so readings count up from about zero; only differences between them
    // are used here.
    static const clock::time_point origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

// The dialog methods by number of buttons, from one.
constexpr const char* k_dialog_methods[] = {"dialogBoxWithOneButton", "dialogBoxWithTwoButtons",
                                            "dialogBoxWithThreeButtons"};

const char* callback_of(CallActivity::Button button) {
    switch (button) {
        case CallActivity::Button::positive:
            return "pressedPositive";
        case CallActivity::Button::negative:
            return "pressedNegative";
        case CallActivity::Button::neutral:
            return "pressedNeutral";
    }
    // Reached only by a value outside the three enumerators, which then counts as positive.
    return "pressedPositive";
}

// The count is compared first and the loop stops at the first non-string, so a caller that gets
// true may index up to count and call as_string() freely. On false the callers return an empty
// value and change nothing; the Java side sees no error, only the log has it.
bool all_strings(const std::vector<JavaValue>& args, std::size_t count, std::string_view method) {
    bool ok = args.size() == count;
    for (std::size_t i = 0; ok && i < args.size(); ++i) {
        ok = args[i].is_string();
    }
    if (!ok) {
        engine::log_error("Java: CallActivity." + std::string(method) + " takes " +
                          std::to_string(count) + " strings; the call is ignored");
    }
    return ok;
}

// Layout in the 1920 x 1080 reference canvas, as an Android alert dialog
// and toast sit on a landscape phone.
constexpr engine::Color k_dim{0.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color k_dialog{0.98f, 0.98f, 0.98f, 1.0f};
constexpr engine::Color k_title{0.10f, 0.10f, 0.10f, 1.0f};
constexpr engine::Color k_message{0.30f, 0.30f, 0.30f, 1.0f};
constexpr engine::Color k_icon{0.16f, 0.47f, 0.80f, 1.0f};
constexpr engine::Rect k_screen = engine::k_canvas_rect;
// Centred on the canvas: (1920 - 900) / 2 = 510 and (1080 - 480) / 2 = 300. The other rectangles
// are absolute, not relative to this one, so moving the panel means moving them too.
constexpr engine::Rect k_panel{510.0f, 300.0f, 900.0f, 480.0f};
constexpr engine::Rect k_icon_rect{560.0f, 345.0f, 64.0f, 64.0f};
constexpr engine::Rect k_title_with_icon{650.0f, 340.0f, 720.0f, 74.0f};
// Both title rectangles end at x = 1370; without an icon the title starts where the icon would
// have been.
constexpr engine::Rect k_title_alone{560.0f, 340.0f, 810.0f, 74.0f};
constexpr engine::Rect k_message_rect{560.0f, 440.0f, 810.0f, 200.0f};
constexpr float k_button_y = 680.0f;
constexpr float k_button_width = 240.0f;
constexpr float k_button_height = 76.0f;
constexpr float k_button_gap = 24.0f;
constexpr float k_buttons_right = 1380.0f;
constexpr engine::Rect k_neutral_rect{540.0f, k_button_y, k_button_width, k_button_height};

}  // namespace

CallActivity::CallActivity(JavaRuntime& runtime, Clock clock)
    : runtime_(runtime), clock_(clock ? std::move(clock) : Clock(&steady_seconds)) {
    JavaClassDef def;
    def.name = std::string(k_class_name);
    // The instance argument is ignored in all these lambdas: state lives in this object, whichever
    // Java instance a call is made on.
    def.static_methods["getInstance"] = [this](JavaInstance*, const std::vector<JavaValue>&) {
        return get_instance();
    };
    def.methods["setObjectName"] = [this](JavaInstance*, const std::vector<JavaValue>& args) {
        return set_object_name(args);
    };
    for (int buttons = 1; buttons <= 3; ++buttons) {
        // The button count is captured by value because the loop variable is gone by the time the
        // method is called.
        def.methods[k_dialog_methods[buttons - 1]] =
            [this, buttons](JavaInstance*, const std::vector<JavaValue>& args) {
                return show_dialog(buttons, args);
            };
    }
    def.methods["toastLong"] = [this](JavaInstance*, const std::vector<JavaValue>& args) {
        return show_toast(true, args);
    };
    def.methods["toastShort"] = [this](JavaInstance*, const std::vector<JavaValue>& args) {
        return show_toast(false, args);
    };
    runtime_.define_class(std::move(def));
}

CallActivity::~CallActivity() {
    runtime_.remove_class(k_class_name);
}

JavaValue CallActivity::get_instance() {
    // Created on first request and then kept, so repeated calls hand out the same instance.
    if (!instance_) {
        instance_ = runtime_.new_instance(k_class_name);
    }
    return JavaValue(instance_);
}

JavaValue CallActivity::set_object_name(const std::vector<JavaValue>& args) {
    if (all_strings(args, 1, "setObjectName")) {
        // Read when a button is pressed, not when a dialog is shown, so renaming redirects the
        // answers of dialogs already open.
        object_name_ = args[0].as_string();
    }
    return {};
}

JavaValue CallActivity::show_dialog(int buttons, const std::vector<JavaValue>& args) {
    // title, message, the button texts, icon name, tag.
    const std::size_t count = 4 + static_cast<std::size_t>(buttons);
    if (!all_strings(args, count, k_dialog_methods[buttons - 1])) {
        return {};
    }
    Dialog d;
    d.buttons = buttons;
    d.title = args[0].as_string();
    d.message = args[1].as_string();
    d.positive_text = args[2].as_string();
    if (buttons >= 2) {
        d.negative_text = args[3].as_string();
    }
    if (buttons == 3) {
        d.neutral_text = args[4].as_string();
    }
    // Icon and tag come last, so their index shifts with the button count. With two buttons count
    // is 6: texts at 2 and 3, icon at 4, tag at 5.
    d.icon = args[count - 2].as_string();
    d.tag = args[count - 1].as_string();
    dialogs_.push_back(std::move(d));
    return {};
}

JavaValue CallActivity::show_toast(bool long_duration, const std::vector<JavaValue>& args) {
    if (!all_strings(args, 1, long_duration ? "toastLong" : "toastShort")) {
        return {};
    }
    // Toasts do not queue: a new one replaces the old at once and starts its own time.
    latest_toast_ = Toast{args[0].as_string(), long_duration, clock_()};
    ++toasts_shown_;
    return {};
}

bool CallActivity::toast_on_screen() const {
    if (!toasts_shown_) {
        return false;
    }
    const double lasts = latest_toast_.long_duration ? k_long_toast_seconds : k_short_toast_seconds;
    // The end is exclusive: a short toast shown at 10.0 is still up at 11.9 and gone at 12.0.
    return clock_() - latest_toast_.shown_at < lasts;
}

bool CallActivity::press(Button button) {
    if (dialogs_.empty()) {
        return false;
    }
    const Dialog& d = dialogs_.back();
    // Positive needs no check, since every dialog has at least that button.
    if ((button == Button::negative && d.buttons < 2) ||
        (button == Button::neutral && d.buttons < 3)) {
        return false;
    }
    // The callback carries copies: it runs after the dialog is gone, and
    // possibly after this object is.
    std::string receiver = object_name_;
    std::string tag = d.tag;
    // Points to a string literal, so the closure can keep the bare pointer.
    const char* method = callback_of(button);
    dialogs_.pop_back();
    runtime_.post([receiver = std::move(receiver), tag = std::move(tag), method] {
        engine::World* world = engine::services().world;
        if (receiver.empty()) {
            engine::log_error(std::string("CallActivity: no object name was set to receive ") +
                              method);
            return;
        }
        engine::reflect::Registry* classes = engine::services().classes;
        // The null checks must come first, as world is dereferenced in the call. A missing world,
        // a missing registry and an undelivered message all end in the same log line.
        if (!world || !classes || !classes->send_message(*world, receiver, method, tag)) {
            engine::log_error("CallActivity: no object \"" + receiver + "\" takes " + method);
        }
    });
    return true;
}

void CallActivity::draw_overlay(engine::OverlayPainter& painter) {
    // Only the newest dialog is drawn and can be pressed; older ones reappear as those above them
    // close. The toast is drawn afterwards and so lies on top.
    if (!dialogs_.empty()) {
        painter.fill(k_screen, k_dim);
        draw_dialog(painter, dialogs_.back());
    }
    if (toast_on_screen()) {
        engine::draw_toast(painter, 1, latest_toast_.message, 30.0f);
    }
    // Acted on after drawing, so the dialog being drawn is not removed under it.
    if (pressed_in_draw_) {
        press(*pressed_in_draw_);
        pressed_in_draw_.reset();
    }
}

void CallActivity::draw_dialog(engine::OverlayPainter& painter, const Dialog& d) {
    painter.fill(k_panel, k_dialog);
    // The icon name is not looked up: any non-empty name gives the same plain square.
    if (!d.icon.empty()) {
        painter.fill(k_icon_rect, k_icon);
    }
    painter.text(d.icon.empty() ? k_title_alone : k_title_with_icon, d.title, 44.0f, k_title,
                 engine::TextAlign::left);
    painter.text(k_message_rect, d.message, 32.0f, k_message, engine::TextAlign::left);
    // Android lays the buttons out positive rightmost, negative beside it and
    // neutral at the far left. The back key gives the negative answer, as
    // cancelling a dialog does.
    const engine::Rect positive{k_buttons_right - k_button_width, k_button_y, k_button_width,
                                k_button_height};
    // Positive starts at 1380 - 240 = 1140 and negative at 1140 - 24 - 240 = 876, which leaves 96
    // units free after neutral ends at 780.
    const engine::Rect negative{positive.x - k_button_gap - k_button_width, k_button_y,
                                k_button_width, k_button_height};
    if (painter.button(positive, d.positive_text, engine::ButtonRole::none)) {
        pressed_in_draw_ = Button::positive;
    }
    // The count is tested first, so a one-button dialog neither draws this button nor offers one
    // with the back role.
    if (d.buttons >= 2 && painter.button(negative, d.negative_text, engine::ButtonRole::back)) {
        pressed_in_draw_ = Button::negative;
    }
    if (d.buttons == 3 &&
        painter.button(k_neutral_rect, d.neutral_text, engine::ButtonRole::none)) {
        // If several buttons report a press in one frame, the last one tested wins, and only one
        // answer is sent.
        pressed_in_draw_ = Button::neutral;
    }
}

}  // namespace android
