/*
 * Sends dialog and toast requests to one shared Java object and passes the button presses that
 * come back on to listeners. start() has to run first, on a named object outside the editor: it
 * fetches the Java object and gives it the name that callbacks are addressed to. Requests then
 * pass can_forward() and go out through jo, which is static, so whichever bridge is called reaches
 * the same Java object. A press travels the other way, raising the event for its button with the
 * dialog's tag and then writing a log line.
 */
#include "game/ads/android_dialog_and_toast_binding.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"

namespace game {

namespace {
// With no application registered this answers false, so that case counts as being outside the
// editor.
bool in_editor() {
    const engine::Application* a = engine::services().app;
    return a && a->platform == engine::Platform::editor;
}
}  // namespace

void AndroidDialogAndToastBinding::start() {
    // Set before the early return, so callers find a bridge here even when the Java side is left
    // alone. If several bridges start, the last one wins.
    instance = this;
    if (game_object().name().empty() || in_editor()) {
        return;
    }
    jc = android::JavaClass(std::string(k_java_class));
    jo = jc.call_static_object("getInstance");
    jo.call("setObjectName", {game_object().name()});
}

void AndroidDialogAndToastBinding::on_destroy() {
    // A bridge that started later may already have taken over, and destroying an older one must
    // not displace it. jo and jc stay set, which lets the detached bridge go on forwarding.
    if (instance == this) {
        instance = &detached();
    }
}

AndroidDialogAndToastBinding& AndroidDialogAndToastBinding::detached() {
    // Built on the first call and the same object on every later one, so the pointer kept in
    // instance stays valid.
    static AndroidDialogAndToastBinding bridge;
    return bridge;
}

bool AndroidDialogAndToastBinding::can_forward() {
    // jo is null until some start() gets past its early return.
    return !in_editor() && !jo.is_null();
}

void AndroidDialogAndToastBinding::dialogBoxWithOneButton(const std::string& title,
                                                          const std::string& message,
                                                          const std::string& positiveButtonText,
                                                          const std::string& iconName,
                                                          const std::string& Tag) {
    if (can_forward()) {
        // The texts travel by position, here and in the longer dialogs, so their order has to
        // match the parameters of the Java method.
        jo.call("dialogBoxWithOneButton", {title, message, positiveButtonText, iconName, Tag});
    }
}

void AndroidDialogAndToastBinding::dialogBoxWithTwoButtons(
    const std::string& title, const std::string& message, const std::string& positiveButtonText,
    const std::string& negativeButtonText, const std::string& iconName, const std::string& Tag) {
    if (can_forward()) {
        jo.call("dialogBoxWithTwoButtons",
                {title, message, positiveButtonText, negativeButtonText, iconName, Tag});
    }
}

void AndroidDialogAndToastBinding::dialogBoxWithThreeButtons(
    const std::string& title, const std::string& message, const std::string& positiveButtonText,
    const std::string& negativeButtonText, const std::string& neutralButtonText,
    const std::string& iconName, const std::string& Tag) {
    if (can_forward()) {
        jo.call("dialogBoxWithThreeButtons",
                {title, message, positiveButtonText, negativeButtonText, neutralButtonText,
                 iconName, Tag});
    }
}

void AndroidDialogAndToastBinding::toastLong(std::string message) {
    if (can_forward()) {
        jo.call("toastLong", {std::move(message)});
    }
}

void AndroidDialogAndToastBinding::toastShort(std::string message) {
    if (can_forward()) {
        jo.call("toastShort", {std::move(message)});
    }
}

void AndroidDialogAndToastBinding::pressedPositive(std::string tag) {
    // Listeners run before the log line is written, and the line appears even when nobody listens:
    // tag "Tag 002" logs "pressedPositive Tag 002".
    if (pressedPositiveEvent.listener_count() > 0) {
        pressedPositiveEvent.invoke(tag);
    }
    engine::log_info("pressedPositive " + tag);
}

void AndroidDialogAndToastBinding::pressedNegative(std::string tag) {
    if (pressedNegativeEvent.listener_count() > 0) {
        pressedNegativeEvent.invoke(tag);
    }
    engine::log_info("pressedNegative " + tag);
}

void AndroidDialogAndToastBinding::pressedNeutral(std::string tag) {
    if (pressedNeutralEvent.listener_count() > 0) {
        pressedNeutralEvent.invoke(tag);
    }
    engine::log_info("pressedNeutral " + tag);
}

// The dialog operations take five to seven texts, more than a script or a
// button passes; scenes bind them through their own buttons.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<AndroidDialogAndToastBinding>& r) {
    // These six fields are static, so plain addresses are registered and every bridge shows the
    // same values.
    r.field("jo", &AndroidDialogAndToastBinding::jo);
    r.field("jc", &AndroidDialogAndToastBinding::jc);
    r.field("instance", &AndroidDialogAndToastBinding::instance);
    r.field("pressedPositiveEvent", &AndroidDialogAndToastBinding::pressedPositiveEvent);
    r.field("pressedNegativeEvent", &AndroidDialogAndToastBinding::pressedNegativeEvent);
    r.field("pressedNeutralEvent", &AndroidDialogAndToastBinding::pressedNeutralEvent);
    r.op("toastLong", &AndroidDialogAndToastBinding::toastLong);
    r.op("toastShort", &AndroidDialogAndToastBinding::toastShort);
    r.op("pressedPositive", &AndroidDialogAndToastBinding::pressedPositive);
    r.op("pressedNegative", &AndroidDialogAndToastBinding::pressedNegative);
    r.op("pressedNeutral", &AndroidDialogAndToastBinding::pressedNeutral);
}

}  // namespace game
