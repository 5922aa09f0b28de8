// Build index 0, the scene the game starts in. It will hold the ad manager,
// which runs the consent start-up flow and moves on to the splash once the
// terms of service are accepted, and the native bridge.
#include "content/scenes/labelled_screen.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "game/core/scene_names.h"

namespace {

void build_startup(engine::World& w) {
    content::build_labelled_screen(w, "Gravelmoor Rally", {0.05f, 0.06f, 0.08f, 1.0f});
    // PLACEHOLDER: the ad manager (AdsPluginScript, with its terms and
    // privacy-policy links) and the native bridge (AndroidDialogAndToastBinding)
    // are added to these objects when the ad manager lands. Until then the
    // chain stops here.
    w.create("AdsManager");
    w.create("AndroidBridge");
}

[[maybe_unused]] const bool registered = engine::SceneCatalogue::global().add(
    "StartUp", build_startup, game::scenes::startup_build_index);

}  // namespace
