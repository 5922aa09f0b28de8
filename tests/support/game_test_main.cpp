// The main of the test executables that link the whole game: it puts the
// game together once, as a session does, so a test that reaches a scene,
// a template or a class by name without a session finds it (test::game(),
// and the engines EngineFixture makes).
#include <gtest/gtest.h>

#include "app/register_app.h"
#include "content/register_content.h"
#include "support/engine_fixture.h"
#include "support/game_parts.h"

namespace test {

app::GameParts& game() {
    static app::GameParts parts;
    return parts;
}

}  // namespace test

int main(int argc, char** argv) {
    // Before InitGoogleTest: it expands the suites parameterised by the
    // game's scenes.
    app::GameParts& game = test::game();
    app::assemble_game(game);
    test::game_catalogues() = {&game.classes, &game.scenes, &game.templates};
    content::install_config();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
