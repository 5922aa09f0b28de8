// The scenes the build holds: every name of the catalogue, exactly, and the
// two boot scenes by build index.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "engine/ui/text.h"
#include "game/core/scene_names.h"
#include "game/core/splash.h"
#include "support/engine_fixture.h"

namespace {

namespace scenes = game::scenes;

// GoogleTest builds a new fixture object for each test, so the engine and its scenes are made
// afresh and a scene loaded by one test is never the active one in the next.
class BuiltScenes : public test::EngineFixture {
  protected:
    BuiltScenes() { make_engine({.game_scenes = true}); }
};

TEST_F(BuiltScenes, EveryCatalogueNameIsPresentExactly) {
    const auto& built = eng->scenes().catalogue();
    for (const std::string_view name : scenes::named) {
        const engine::SceneEntry* e = built.find(name);
        // This must stop the test, because the next line reads through the pointer.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->build_index, -1) << name << " is reached by name";
        ASSERT_TRUE(eng->scenes().load_now(name));
        EXPECT_EQ(eng->scenes().active_scene_name(), name);
    }
    // The spellings that matter, against near misses.
    EXPECT_EQ(scenes::GameOverSnow, "Game Over Snow");
    EXPECT_EQ(scenes::Game_Play, "Game_Play");
    EXPECT_EQ(scenes::Mainmenu, "Mainmenu");
    // Each of these differs from a listed name only in the case of a letter, a space or an
    // underscore, so a lookup that folds case or ignores separators would fail here.
    for (const char* wrong : {"MainMenu", "Game Over snow", "GameOver", "Game Play"}) {
        EXPECT_EQ(built.find(wrong), nullptr) << wrong;
    }
}

TEST_F(BuiltScenes, EveryNamedSceneBuildsWithContent) {
    for (const std::string_view name : scenes::named) {
        ASSERT_TRUE(eng->scenes().load_now(name)) << name;
        EXPECT_FALSE(eng->world().find_components<engine::Text>().empty())
            << name << " has no text at all: is it still a blank screen?";
    }
}

TEST_F(BuiltScenes, BootScenesByBuildIndex) {
    const auto& built = eng->scenes().catalogue();
    const engine::SceneEntry* startup = built.find(scenes::startup_build_index);
    const engine::SceneEntry* splash = built.find(scenes::splash_build_index);
    ASSERT_NE(startup, nullptr);
    ASSERT_NE(splash, nullptr);
    // Guards against both indices leading to the same entry, which the two null checks would let
    // through.
    EXPECT_NE(startup->name, splash->name);

    // The splash scene goes first so that the last check means something: its component was there
    // once, and loading the startup scene must have removed it.
    ASSERT_TRUE(eng->scenes().load_now(scenes::splash_build_index));
    EXPECT_EQ(eng->world().find_components<game::splash>().size(), 1u);
    ASSERT_TRUE(eng->scenes().load_now(scenes::startup_build_index));
    EXPECT_EQ(eng->scenes().active_build_index(), 0);
    EXPECT_TRUE(eng->world().find_components<game::splash>().empty());
}

}  // namespace
