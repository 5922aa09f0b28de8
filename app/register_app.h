#pragma once

#include <vector>

#include "app/session_plugin.h"

namespace scenario {
class CommandTable;
}

namespace app {

// The session plug-ins, in the order a session attaches them.
std::vector<SessionPluginEntry> register_plugins();
struct GameParts;

// The scenario language: the core commands, then each plug-in's.
void register_commands(scenario::CommandTable& commands);
// Everything the game is made of, in order, into `game`: the game's
// classes, the content's classes, scenes, vehicles and levels, and the
// script commands. Running it again on the same parts replaces what the
// first run added. Logs nothing; the configuration file, which may, is read
// by Session once the log is open.
void assemble_game(GameParts& game);

}  // namespace app
