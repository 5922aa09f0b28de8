// The F1 inspector over a running scene: it opens on F1, a click on a row of
// its tree chooses that object, and clicks on it never reach the game.
#include <unistd.h>

#include <SDL.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "window_fixture.h"

namespace {

class InspectorView : public test::WindowFixture {};

TEST_F(InspectorView, OpensOnF1ChoosesAClickedObjectAndKeepsItsClicksFromTheGame) {
    if (!game->engine().scenes().catalogue().find("TestTrack")) {
        GTEST_SKIP() << "this build has no TestTrack scene";
    }
    ASSERT_TRUE(game->engine().scenes().load_now("TestTrack"));
    int clicks = 0;
    {
        engine::World::ConstructionScope scope(world());
        auto& b = world().create("UnderTheInspector").add_component<engine::Button>();
        b.rect = {0, 0, 1920, 1080};
        b.on_click.add_listener([&clicks] { ++clicks; });
    }
    frames(2);
    EXPECT_FALSE(game->inspector().open());
    game->window().push_key(SDLK_F1, true);
    game->window().push_key(SDLK_F1, false);
    frames(2);
    ASSERT_TRUE(game->inspector().open());

    // The tree's first row sits at y = 56 with the DejaVu 16 px font.
    click(70, 56);
    frames(3);
    ASSERT_NE(game->inspector().selected(), nullptr) << "a click on a row chooses its object";
    EXPECT_EQ(game->inspector().selected(), world().roots().front());
    EXPECT_EQ(clicks, 0) << "the game under the inspector got none of its clicks";

    game->window().push_key(SDLK_F1, true);
    game->window().push_key(SDLK_F1, false);
    frames(2);
    EXPECT_FALSE(game->inspector().open());
    click(600, 300);
    frames(3);
    EXPECT_EQ(clicks, 1) << "closed, it lets the game have the pointer again";
}

class Shortcuts : public test::WindowFixture {
  protected:
    void configure(app::WindowedGame::Config& c) override {
        // Per process: another build's suite may run this test at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("gm_window_f12_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.data_dir = dir.string();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(Shortcuts, F12WritesAPictureIntoTheDataDirectory) {
    ASSERT_TRUE(game->engine().scenes().load_now("RenderTest"));
    frames(1);
    game->window().push_key(SDLK_F12, true);
    game->window().push_key(SDLK_F12, false);
    frames(2);
    const std::filesystem::path shot = game->last_screenshot();
    EXPECT_EQ(shot.parent_path(), dir);
    EXPECT_EQ(shot.extension(), ".png");
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u)
        << "a picture of the scene, not an empty file";
}

}  // namespace
