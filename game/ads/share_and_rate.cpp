/*
 * Shares the game's title and store link as plain text through Android's chooser, and opens the
 * store page on request. Sharing runs as a sequence that builds the intent in Java step by step,
 * while rating is a single call to the application.
 */
#include "game/ads/share_and_rate.h"

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/reflect/registry.h"
#include "game/core/store_listing.h"
#include "services/android/game_activity.h"
#include "services/android/intent_class.h"
#include "services/android/java_class.h"
#include "services/android/java_object.h"

namespace game {

namespace {
constexpr const char* k_chooser_title = "Share Via";
constexpr const char* k_mime_type = "text/plain";
}  // namespace

// Both texts start from the store listing but are ordinary fields, so a scene or script can
// replace them.
ShareAndRate::ShareAndRate() : subject(store_listing().title), body(store_listing().web_link) {}

void ShareAndRate::OnAndroidTextSharingClick() {
    start_sequence(ShareTextInAndroid());
}

void ShareAndRate::OniOSTextSharingClick() {}

void ShareAndRate::RateUs() {
    engine::app().open_url(store_listing().details_deep_link());
}

engine::Sequence ShareAndRate::ShareTextInAndroid() {
    // subject and body are read after this wait, so a change made later in the frame of the press
    // is still shared.
    co_await engine::end_of_frame();
    const android::JavaClass intent_class{std::string(android::IntentClass::k_class_name)};
    const android::JavaObject intent =
        android::JavaObject::create(android::IntentClass::k_class_name);
    intent.call("setAction", {intent_class.get_static("ACTION_SEND")});
    intent.call("setType", {k_mime_type});
    intent.call("putExtra", {intent_class.get_static("EXTRA_SUBJECT"), subject});
    intent.call("putExtra", {intent_class.get_static("EXTRA_TEXT"), body});
    const android::JavaClass player{std::string(android::GameActivity::k_player_class)};
    const android::JavaObject current_activity{player.get_static("currentActivity").as_object()};
    // The chooser wraps the intent, so action, type and extras are filled in first.
    const android::JavaObject chooser =
        intent_class.call_static_object("createChooser", {intent, k_chooser_title});
    // Starting from an activity matters: Android expects a new-task flag when another kind of
    // context starts one.
    current_activity.call("startActivity", {chooser});
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<ShareAndRate>& r) {
    r.field("subject", &ShareAndRate::subject);
    r.field("body", &ShareAndRate::body);
    r.op("OnAndroidTextSharingClick", &ShareAndRate::OnAndroidTextSharingClick);
    r.op("OniOSTextSharingClick", &ShareAndRate::OniOSTextSharingClick);
    r.op("RateUs", &ShareAndRate::RateUs);
}

}  // namespace game
