// Development scene "TestPanel" (`gravelmoor --scene TestPanel`): the
// tester's panel for the native bridge's dialogs and toasts, drawn with the
// immediate-mode GUI in the top half of the screen, and three buttons bound
// to the share-and-rate operations below it.
//
//   AndroidBridge   AndroidDialogAndToastBinding (the panel's calls go here)
//   TestPanel       GuiManager
//   ShareAndRate    ShareAndRate
//     Share         button: OnAndroidTextSharingClick
//     ShareIos      button: OniOSTextSharingClick (does nothing: no iOS build)
//     RateUs        button: RateUs
#include <functional>

#include "content/content_parts.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/ads/gui_manager.h"
#include "game/ads/share_and_rate.h"

namespace {

void add_button(engine::World& w, engine::GameObject& parent, const char* name, engine::Rect rect,
                const char* label, std::function<void()> act) {
    auto& o = w.create(name, &parent);
    auto& button = o.add_component<engine::Button>();
    button.rect = rect;
    auto& text = o.add_component<engine::Text>();
    text.rect = rect;
    text.text = label;
    text.font_size = 34.0f;
    button.on_click.add_listener(std::move(act));
}

void build_test_panel(engine::World& w) {
    auto& background = w.create("Background").add_component<engine::Image>();
    background.rect = engine::k_canvas_rect;
    background.color = {0.12f, 0.13f, 0.16f, 1.0f};

    w.create("AndroidBridge").add_component<game::AndroidDialogAndToastBinding>();
    w.create("TestPanel").add_component<game::GuiManager>();

    auto& share_object = w.create("ShareAndRate");
    auto& share = share_object.add_component<game::ShareAndRate>();
    // Below the panel's third row (its buttons end at 3 x 216 + 30 on a
    // 1080-high screen), across the bottom of the canvas.
    constexpr float y = 800.0f;
    constexpr float width = 560.0f;
    constexpr float height = 120.0f;
    add_button(w, share_object, "Share", {60.0f, y, width, height}, "Share",
               [&share] { share.OnAndroidTextSharingClick(); });
    add_button(w, share_object, "ShareIos", {680.0f, y, width, height}, "Share (iOS)",
               [&share] { share.OniOSTextSharingClick(); });
    add_button(w, share_object, "RateUs", {1300.0f, y, width, height}, "Rate Us",
               [&share] { share.RateUs(); });
}
}  // namespace

namespace content {

void add_test_panel_scene(engine::SceneCatalogue& scenes) {
    scenes.add("TestPanel", build_test_panel);
}

}  // namespace content
