// The main of the test executables that link the whole game: it puts the
// game together once, as a session does, so a test that reaches a scene,
// a template or a class by name without a session finds it.
#include <gtest/gtest.h>

#include "app/register_app.h"
#include "content/register_content.h"

int main(int argc, char** argv) {
    // Before InitGoogleTest: it expands the suites parameterised by the
    // game's scenes.
    app::assemble_game();
    content::install_config();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
