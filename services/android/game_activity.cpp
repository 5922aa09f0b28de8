/*
 * Registers two Java classes with the runtime so that a call to startActivity made through it
 * lands in this object. When the call's one argument is a chooser intent, the title and the
 * wrapped intent's fields are copied into an optional sheet, and that sheet is the state
 * everything else works on. The overlay pass draws it while it is present, and its two buttons run
 * copy_text and close_sheet directly during drawing. The registered method captures this object,
 * so the classes are removed again when it is destroyed.
 */
#include "services/android/game_activity.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/log/log.h"
#include "services/android/intent_class.h"
#include "services/android/java_class_def.h"
#include "services/android/java_runtime.h"

namespace android {

namespace {

// An absent field gives "", while one that is present goes through to_string, so a field holding a
// Java null reads as "null" and a number as its digits.
std::string field_text(const JavaInstance& o, std::string_view key) {
    auto it = o.fields.find(key);
    return it == o.fields.end() ? std::string() : it->second.to_string();
}

// Layout in the 1920 x 1080 reference canvas: a bottom sheet, as a phone
// shows its share chooser.
constexpr engine::Color k_dim{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Color k_sheet{0.97f, 0.97f, 0.98f, 1.0f};
constexpr engine::Color k_title{0.10f, 0.10f, 0.10f, 1.0f};
constexpr engine::Color k_label{0.45f, 0.45f, 0.48f, 1.0f};
constexpr engine::Color k_body{0.15f, 0.15f, 0.18f, 1.0f};
constexpr engine::Rect k_screen{0.0f, 0.0f, 1920.0f, 1080.0f};
// Ends exactly at the canvas bottom: 560 + 520 = 1080.
constexpr engine::Rect k_panel{360.0f, 560.0f, 1200.0f, 520.0f};
constexpr engine::Rect k_title_rect{420.0f, 590.0f, 1080.0f, 70.0f};
constexpr engine::Rect k_subject_label{420.0f, 680.0f, 1080.0f, 40.0f};
constexpr engine::Rect k_subject_rect{420.0f, 720.0f, 1080.0f, 60.0f};
constexpr engine::Rect k_text_label{420.0f, 790.0f, 1080.0f, 40.0f};
constexpr engine::Rect k_text_rect{420.0f, 830.0f, 1080.0f, 90.0f};
constexpr engine::Rect k_copy_button{720.0f, 950.0f, 300.0f, 90.0f};
constexpr engine::Rect k_close_button{1060.0f, 950.0f, 300.0f, 90.0f};

}  // namespace

// The order matters: the activity's class is defined before an instance of it is made, and the
// instance must exist before the player class can hold it in its static field.
GameActivity::GameActivity(JavaRuntime& runtime) : runtime_(runtime) {
    JavaClassDef activity_class;
    activity_class.name = std::string(k_activity_class);
    activity_class.methods["startActivity"] =
        [this](JavaInstance*, const std::vector<JavaValue>& args) { return start_activity(args); };
    runtime_.define_class(std::move(activity_class));
    activity_ = runtime_.new_instance(k_activity_class);

    JavaClassDef player;
    player.name = std::string(k_player_class);
    player.static_fields["currentActivity"] = JavaValue(activity_);
    runtime_.define_class(std::move(player));
}

// Drops the method that captures this object; a later startActivity through a surviving handle
// then finds no class and is answered with null by the runtime.
GameActivity::~GameActivity() {
    runtime_.remove_class(k_player_class);
    runtime_.remove_class(k_activity_class);
}

JavaValue GameActivity::start_activity(const std::vector<JavaValue>& args) {
    // Wrong argument counts and non-object arguments both end as a null pointer here, so one test
    // below refuses them together with intents of another action.
    const JavaInstance* chooser = args.size() == 1 ? args[0].as_object().get() : nullptr;
    if (!chooser || field_text(*chooser, "action") != IntentClass::k_action_chooser) {
        engine::log_error("Java: Activity.startActivity: only a share chooser can be started here");
        return {};
    }
    ShareSheet sheet;
    sheet.title = field_text(*chooser, IntentClass::k_extra_title);
    auto wrapped = chooser->fields.find(IntentClass::k_extra_intent);
    // A chooser without a wrapped intent still opens a sheet, with subject, text and type left
    // empty.
    if (wrapped != chooser->fields.end() && wrapped->second.as_object()) {
        const JavaInstance& intent = *wrapped->second.as_object();
        sheet.subject = field_text(intent, IntentClass::k_extra_subject);
        sheet.text = field_text(intent, IntentClass::k_extra_text);
        sheet.type = field_text(intent, "type");
    }
    // Replaces a sheet that is still open; the counter goes up for each accepted chooser, replaced
    // or not.
    sheet_ = std::move(sheet);
    ++shares_started_;
    return {};
}

bool GameActivity::copy_text() {
    if (!sheet_) {
        return false;
    }
    if (engine::Application* app = engine::services().app) {
        app->copy_text(sheet_->text);
    }
    return true;
}

bool GameActivity::close_sheet() {
    const bool was_open = sheet_.has_value();
    sheet_.reset();
    return was_open;
}

void GameActivity::draw_overlay(engine::OverlayPainter& painter) {
    if (!sheet_) {
        return;
    }
    painter.fill(k_screen, k_dim);
    // A bottom sheet: the panel and everything on it hold on to the bottom
    // edge together, or in a 4:3 window the panel would sink to the edge
    // and leave its title and fields above it.
    painter.set_anchor(engine::UiAnchor::bottom());
    painter.fill(k_panel, k_sheet);
    painter.text(k_title_rect, sheet_->title, 44.0f, k_title);
    painter.text(k_subject_label, "Subject", 26.0f, k_label, engine::TextAlign::left);
    painter.text(k_subject_rect, sheet_->subject, 34.0f, k_body, engine::TextAlign::left);
    painter.text(k_text_label, "Text", 26.0f, k_label, engine::TextAlign::left);
    painter.text(k_text_rect, sheet_->text, 30.0f, k_body, engine::TextAlign::left);
    if (painter.button(k_copy_button, "Copy text", engine::ButtonRole::none)) {
        copy_text();
    }
    // Tested last because closing empties sheet_, which the lines above dereference.
    if (painter.button(k_close_button, "Close", engine::ButtonRole::back)) {
        close_sheet();
    }
}

}  // namespace android
