// The inventory of the content layer: every scene, vehicle, level and
// content class of the game, in the order the session adds them.
//
// The pattern: a scene file builds its scene and defines one
// `add_<file>(engine::SceneCatalogue&)` (declared in content/content_parts.h);
// a vehicle is a catalogue entry (content/vehicles/vehicle_catalogue.h) and a
// data file, joined by one register_vehicle() line here; the levels are
// numbered templates read from content/data/levels/. Nothing here runs
// before main: the session calls these functions after the log is open, so
// a fault in a data file reaches gravelmoor.log.
#include "content/register_content.h"

#include "content/config/store_listing_data.h"
#include "content/content_parts.h"
#include "content/dev/test_track_keeper.h"
#include "content/vehicles/vehicle_builder.h"

namespace content {

void register_classes(engine::reflect::Registry& classes) {
    classes.add_class<TestTrackKeeper>("TestTrackKeeper", &describe);
}

void register_scenes(engine::SceneCatalogue& scenes) {
    // The boot scenes, by build index, then the game's screens.
    add_startup_scene(scenes);
    add_splash_scene(scenes);
    add_mainmenu_scene(scenes);
    add_level_selection_scenes(scenes);
    add_gameplay_scenes(scenes);
    add_results_scenes(scenes);
    add_wreck_scene(scenes);
    add_level_drive(scenes);
    // Development scenes: reached by name only.
    add_test_track_scene(scenes);
    add_rig_showcase_scene(scenes);
    add_props_showcase_scene(scenes);
    add_vehicle_portrait_scene(scenes);
    add_render_test_scene(scenes);
    add_engine_test_scenes(scenes);
    add_test_panel_scene(scenes);
    add_ads_panel_scene(scenes);
    add_ads_test_scene(scenes);
}

void register_vehicles(engine::Resources& templates) {
    // The garage's order: catalogue entry, then the data file that tunes it.
    register_vehicle(templates, 0, "vehicles/offroad_truck.json");
    register_vehicle(templates, 1, "vehicles/dune_buggy.json");
    register_vehicle(templates, 2, "vehicles/trail_jeep.json");
    register_vehicle(templates, 3, "vehicles/rock_crawler.json");
    register_vehicle(templates, 4, "vehicles/pickup_runner.json");
    register_vehicle(templates, 5, "vehicles/six_wheel_hauler.json");
    register_vehicle(templates, 6, "vehicles/expedition_6x6.json");
}

void register_levels(engine::Resources& templates) {
    add_level_templates(templates);
}

void install_config() {
    install_store_listing();
}

}  // namespace content
