#pragma once

#include <vector>

#include "app/session_plugin.h"

namespace app {

// The session plug-ins, in the order a session attaches them.
std::vector<SessionPluginEntry> register_plugins();
// The scenario language: the core commands, then each plug-in's.
void register_commands();
// Everything the game is made of, in order: the game's classes, the
// content's classes, scenes, vehicles and levels, and the script commands.
// Running it again replaces what the first run added. Logs nothing; the
// configuration file, which may, is read by Session once the log is open.
void assemble_game();

}  // namespace app
