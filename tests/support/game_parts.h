#pragma once

#include "app/game_parts.h"

namespace test {

// The game as the main of the test executables that link it assembled it,
// once, before any test: what a test parses scripts against, and what an
// EngineFixture made with `game_scenes` shows.
app::GameParts& game();

}  // namespace test
