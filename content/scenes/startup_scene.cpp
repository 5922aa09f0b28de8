// Build index 0, the scene the game starts in. It holds the ad manager,
// which runs the consent start-up flow and moves on to the splash once the
// terms of service are accepted, and the native bridge.
#include "content/content_parts.h"
#include "content/scenes/labelled_screen.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/core/scene_names.h"

namespace {

void build_startup(engine::World& w) {
    content::build_labelled_screen(w, "Gravelmoor Rally", {0.05f, 0.06f, 0.08f, 1.0f});
    // The ad manager keeps its object across every later load; the bridge is
    // its child, so the garage's toast still finds it.
    auto& manager = w.create("AdsManager");
    auto& ads = manager.add_component<game::AdsPluginScript>();
    ads.privacyPolicyLink = "https://www.kestrune.com/gravelmoor/privacy";
    ads.termAndServicesLink = "https://www.kestrune.com/gravelmoor/terms";
    w.create("AndroidBridge", &manager).add_component<game::AndroidDialogAndToastBinding>();
}
}  // namespace

namespace content {

void add_startup_scene(engine::SceneCatalogue& scenes) {
    scenes.add("StartUp", build_startup, game::scenes::startup_build_index);
}

}  // namespace content
