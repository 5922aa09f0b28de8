// Development scene "AdsTest": the ad manager with the native bridge kept
// beside it, and a rectangle-ad holder, so scripts and a tester can drive
// every ad and native dialog without the boot chain.
//
//   AdsManager            AdsPluginScript (kept across loads by the class)
//     AndroidBridge       AndroidDialogAndToastBinding, kept with its parent
//       OneButtonDialog   test buttons: the bridge's dialogs and toasts with
//       TwoButtonDialog   fixed texts (click AndroidDialogAndToastBinding/N)
//       ThreeButtonDialog
//       ShortToast
//       LongToast
//   RectangleAd           Rectangularad
#include <functional>

#include "content/content_parts.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/ads/rectangularad.h"

namespace {

using Bridge = game::AndroidDialogAndToastBinding;

void add_test_button(engine::World& w, engine::GameObject& parent, const char* name,
                     engine::Rect rect, const char* label, std::function<void(Bridge&)> act) {
    auto& o = w.create(name, &parent);
    auto& button = o.add_component<engine::Button>();
    button.rect = rect;
    auto& text = o.add_component<engine::Text>();
    text.rect = rect;
    text.text = label;
    text.font_size = 30.0f;
    // Through the bridge callers use, as the game's own screens do.
    button.on_click.add_listener([act = std::move(act)] {
        if (Bridge* bridge = Bridge::instance) {
            act(*bridge);
        }
    });
}

void build_ads_test(engine::World& w) {
    auto& manager = w.create("AdsManager");
    auto& ads = manager.add_component<game::AdsPluginScript>();
    ads.privacyPolicyLink = "https://www.kestrune.com/gravelmoor/privacy";
    ads.termAndServicesLink = "https://www.kestrune.com/gravelmoor/terms";
    ads.runStartUpFlow = false;  // a test bench, not a start: no terms dialog over it

    auto& bridge_object = w.create("AndroidBridge", &manager);
    bridge_object.add_component<Bridge>();

    constexpr float left = 40.0f;
    constexpr float width = 520.0f;
    constexpr float height = 90.0f;
    constexpr float pitch = 110.0f;
    float y = 140.0f;
    add_test_button(w, bridge_object, "OneButtonDialog", {left, y, width, height},
                    "Dialog With One Button", [](Bridge& b) {
                        b.dialogBoxWithOneButton("Test Title", "Test Message", "OK", "", "Tag 001");
                    });
    y += pitch;
    add_test_button(w, bridge_object, "TwoButtonDialog", {left, y, width, height},
                    "Dialog With Two Buttons", [](Bridge& b) {
                        b.dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No",
                                                  "test_dialog_icon", "Tag 002");
                    });
    y += pitch;
    add_test_button(w, bridge_object, "ThreeButtonDialog", {left, y, width, height},
                    "Dialog With Three Buttons", [](Bridge& b) {
                        b.dialogBoxWithThreeButtons("Test Title", "Test Message", "Yes", "No",
                                                    "Neutral", "test_dialog_icon", "Tag 003");
                    });
    y += pitch;
    add_test_button(w, bridge_object, "ShortToast", {left, y, width, height}, "Short Toast",
                    [](Bridge& b) { b.toastShort("Test Message"); });
    y += pitch;
    add_test_button(w, bridge_object, "LongToast", {left, y, width, height}, "Long Toast",
                    [](Bridge& b) { b.toastLong("Test Message"); });
    // The column holds on to the top left corner, as on the phone.
    engine::anchor_tree(bridge_object, engine::UiAnchor::top_left());

    w.create("RectangleAd").add_component<game::Rectangularad>();
}
}  // namespace

namespace content {

void add_ads_test_scene(engine::SceneCatalogue& scenes) {
    scenes.add("AdsTest", build_ads_test);
}

}  // namespace content
