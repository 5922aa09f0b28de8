#pragma once

// What each session plug-in file offers the assembly: a factory for the
// plug-in and, where it owns scenario commands, the function that adds
// them. Only the app's inventory (app/register_app.cpp) calls these.

#include <memory>

#include "app/session_plugin.h"

namespace scenario {
class CommandTable;
}

namespace app {

std::unique_ptr<SessionPlugin> make_ads_plugin();         // ads_plugin.cpp
std::unique_ptr<SessionPlugin> make_android_plugin();     // android_plugin.cpp
std::unique_ptr<SessionPlugin> make_consent_plugin();     // consent_plugin.cpp
std::unique_ptr<SessionPlugin> make_drive_mode_plugin();  // drive_mode_plugin.cpp
std::unique_ptr<SessionPlugin> make_physics_plugin();     // physics_plugin.cpp

void add_ads_commands(scenario::CommandTable& table);      // ads_plugin.cpp
void add_android_commands(scenario::CommandTable& table);  // android_plugin.cpp
void add_consent_commands(scenario::CommandTable& table);  // consent_plugin.cpp

}  // namespace app
