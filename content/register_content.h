#pragma once

#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"

namespace content {

// The content layer's part of the assembly, called in this order by the
// session (see content/register_content.cpp). Each may run again: a second
// call replaces what the first added.
void register_classes(engine::reflect::Registry& classes);
void register_scenes(engine::SceneCatalogue& scenes);
void register_vehicles(engine::Resources& templates);
void register_levels(engine::Resources& templates);
// Reads content/data/game_config.json into the game's settings. It logs
// what is wrong with the file, so it runs once the log file is open.
void install_config();

}  // namespace content
