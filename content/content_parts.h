#pragma once

// What each content file adds when the game assembles itself. Only the
// inventory (content/register_content.cpp) calls these; each is defined in
// the file named beside it, next to the builders it adds.

#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"

namespace content {

// content/scenes/
void add_startup_scene(engine::SceneCatalogue& scenes);           // startup_scene.cpp
void add_splash_scene(engine::SceneCatalogue& scenes);            // splash_scene.cpp
void add_mainmenu_scene(engine::SceneCatalogue& scenes);          // mainmenu_scene.cpp
void add_level_selection_scenes(engine::SceneCatalogue& scenes);  // level_selection_scenes.cpp
void add_gameplay_scenes(engine::SceneCatalogue& scenes);         // gameplay_scenes.cpp
void add_results_scenes(engine::SceneCatalogue& scenes);          // results_scenes.cpp
void add_wreck_scene(engine::SceneCatalogue& scenes);             // wreck_scene.cpp

// content/levels/
void add_level_drive(engine::SceneCatalogue& scenes);    // level_drive.cpp
void add_level_templates(engine::Resources& templates);  // level_templates.cpp

// content/dev/
void add_test_track_scene(engine::SceneCatalogue& scenes);        // test_track_scene.cpp
void add_rig_showcase_scene(engine::SceneCatalogue& scenes);      // rig_showcase_scene.cpp
void add_props_showcase_scene(engine::SceneCatalogue& scenes);    // props_showcase_scene.cpp
void add_vehicle_portrait_scene(engine::SceneCatalogue& scenes);  // vehicle_portrait_scene.cpp
void add_render_test_scene(engine::SceneCatalogue& scenes);       // render_test_scene.cpp
void add_engine_test_scenes(engine::SceneCatalogue& scenes);      // engine_test_scenes.cpp
void add_test_panel_scene(engine::SceneCatalogue& scenes);        // test_panel_scene.cpp
void add_ads_panel_scene(engine::SceneCatalogue& scenes);         // ads_panel_scene.cpp
void add_ads_test_scene(engine::SceneCatalogue& scenes);          // ads_test_scene.cpp

}  // namespace content
