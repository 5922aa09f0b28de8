// The inventory of the whole program, like a table of contents: what the
// game is made of and the order it is put together in. Nothing in the tree
// registers itself from a static initialiser; every class, scene, vehicle,
// level, plug-in and script command joins through a call that this file
// makes or reaches:
//
//   1. game::register_classes      game/register_game_types.cpp
//   2. content::register_classes   content/register_content.cpp
//   3. content::register_scenes    content/register_content.cpp
//   4. content::register_vehicles  content/register_content.cpp
//   5. content::register_levels    content/register_content.cpp
//   6. register_commands           below: the scenario language
//   7. register_plugins            below: read by Session, which attaches
//                                  each plug-in and then reads the
//                                  configuration (content::install_config)
//
// Every call fills the GameParts it is given (a session's own, the script
// runner's, a test's): nothing is program-wide, so two sessions never share
// what they registered.
//
// A new plug-in is a file under app/plugins/ with a make_*_plugin factory
// declared in app/plugins/plugin_parts.h and one line in register_plugins;
// its scenario commands are an add_*_commands function and one line in
// register_commands.
#include "app/register_app.h"

#include "app/game_parts.h"
#include "app/plugins/plugin_parts.h"
#include "app/scenario/command_row.h"
#include "content/register_content.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "game/register_game_types.h"

namespace app {

std::vector<SessionPluginEntry> register_plugins() {
    return {
        {"AdsPlugin", &make_ads_plugin},         {"AndroidPlugin", &make_android_plugin},
        {"ConsentPlugin", &make_consent_plugin}, {"DriveModePlugin", &make_drive_mode_plugin},
        {"PhysicsPlugin", &make_physics_plugin},
    };
}

void register_commands(scenario::CommandTable& commands) {
    scenario::add_core_commands(commands);
    add_ads_commands(commands);
    add_android_commands(commands);
    add_consent_commands(commands);
}

void assemble_game(GameParts& game) {
    game::register_classes(game.classes);
    content::register_classes(game.classes);
    content::register_scenes(game.scenes);
    content::register_vehicles(game.templates);
    content::register_levels(game.templates);
    register_commands(game.commands);
}

}  // namespace app
