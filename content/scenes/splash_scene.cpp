// Build index 1: the splash screen, shown while the first ads load, then
// the main menu.
#include "content/content_parts.h"
#include "content/scenes/labelled_screen.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "game/core/scene_names.h"
#include "game/core/splash.h"

namespace {

void build_splash(engine::World& w) {
    content::build_labelled_screen(w, "Gravelmoor Rally", {0.10f, 0.08f, 0.05f, 1.0f});
    w.create("Splash").add_component<game::splash>();
}
}  // namespace

namespace content {

void add_splash_scene(engine::SceneCatalogue& scenes) {
    scenes.add("Splash", build_splash, game::scenes::splash_build_index);
}

}  // namespace content
