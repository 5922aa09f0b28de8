// The F1 inspector over a running scene: it opens on F1, a click on a row of
// its tree chooses that object, and clicks on it never reach the game.
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_audio.h"
#include "engine/platform/sdl_link_opener.h"
#include "engine/store/memory_store.h"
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

    // The tree's first row sits 22 pixels below the filter field at its top
    // (the tree's frame, padding and half a row of the 16 px font).
    const engine::Rect field = game->inspector().filter_field();
    click(70, static_cast<int>(field.y + field.height + 22.0f));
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
        // Per process and per test: another build's suite may run this test at
        // the same time, and ctest runs this build's tests side by side.
        dir = std::filesystem::temp_directory_path() /
              ("gm_window_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
    EXPECT_EQ(game->notices().current(), "Screenshot saved: " + shot.string());
    EXPECT_TRUE(game->notices().showing());
    frames(100);  // 1.67 s: still on screen
    EXPECT_TRUE(game->notices().showing());
    frames(25);  // past two seconds
    EXPECT_FALSE(game->notices().showing());
}

TEST_F(Shortcuts, F9AndF10SetTheMasterVolumeAndTheStoreKeepsIt) {
    frames(1);
    EXPECT_FLOAT_EQ(game->audio().master_volume(), 0.8f) << "a new player's volume";
    for (int i = 0; i < 3; ++i) {
        game->window().push_key(SDLK_F10, true);
        game->window().push_key(SDLK_F10, false);
        frames(2);
    }
    EXPECT_FLOAT_EQ(game->audio().master_volume(), 1.0f) << "never above full";
    EXPECT_EQ(game->notices().current(), "Volume 100 %");
    for (int i = 0; i < 12; ++i) {
        game->window().push_key(SDLK_F9, true);
        game->window().push_key(SDLK_F9, false);
        frames(2);
    }
    EXPECT_FLOAT_EQ(game->audio().master_volume(), 0.0f);
    EXPECT_EQ(game->notices().current(), "Sound off");
    EXPECT_EQ(game->session().store().get_int(app::WindowedGame::k_volume_key), 0);
}

// The settings' effects and engine volumes and frame cap, saved in an
// earlier run, are in force from the first frame of the next.
class SavedVolumes : public test::WindowFixture {
  protected:
    void configure(app::WindowedGame::Config& c) override {
        auto store = std::make_unique<engine::MemoryStore>();
        store->set_int(app::WindowedGame::k_effects_volume_key, 30);
        store->set_int(app::WindowedGame::k_engine_volume_key, 0);
        store->set_int(app::WindowedGame::k_frame_cap_key, 30);
        c.store = std::move(store);
    }
};

TEST_F(SavedVolumes, TheGroupVolumesOfTheLastRunApplyAtStart) {
    frames(1);
    EXPECT_FLOAT_EQ(game->audio().effects_gain, 0.3f);
    EXPECT_FLOAT_EQ(game->audio().engine_gain, 0.0f);
    EXPECT_FLOAT_EQ(game->audio().master_volume(), 0.8f) << "the master volume keeps its default";
    EXPECT_EQ(game->engine().app().frame_cap, 30) << "and the frame cap";
    frames(2);
    EXPECT_GT(game->engine().app().frame_seconds, 0.0) << "each frame's time, for the settings";
}

TEST_F(Shortcuts, ALinkNoBrowserCanOpenShowsItsAddressOnScreenAndInTheLog) {
    frames(1);
    const std::string url = "https://play.google.com/store/apps/details?id=gm.test";
    // No desktop to start a browser on.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    game->engine().app().open_url(url);
    frames(1);
    EXPECT_NE(game->notices().current().find(url), std::string::npos) << game->notices().current();
    bool logged = false;
    for (const auto& l : engine::log().captured()) {
        logged = logged || l.text.find(url) != std::string::npos;
    }
    EXPECT_TRUE(logged);

    // A desktop whose opener fails: known only when it exits.
    setenv("DISPLAY", ":0", 1);
    game->notices().show("", 0.0);
    game->link_opener().opener = "false";
    game->engine().app().open_url(url + "&again");
    for (int i = 0; i < 200 && game->notices().current().empty(); ++i) {
        frames(1);
    }
    EXPECT_NE(game->notices().current().find(url + "&again"), std::string::npos);
    if (display) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace
