#pragma once

#include "app/scenario/command_table.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"

namespace app {

// What the game is made of once assemble_game() has filled it: the classes
// scripts and the inspector reach by name, the scenes, the vehicle and level
// templates, and the scenario language. Each session owns one (there is no
// program-wide copy) and hands the first three to its Engine; the script
// runner and `main` hold one for what they check before a session exists.
struct GameParts {
    GameParts() = default;
    GameParts(const GameParts&) = delete;
    GameParts& operator=(const GameParts&) = delete;

    engine::reflect::Registry classes;
    engine::SceneCatalogue scenes;
    engine::Resources templates;
    scenario::CommandTable commands;
};

}  // namespace app
