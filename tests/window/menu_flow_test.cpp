// The menus in the real window, played with the pointer and the keyboard
// as a player would: main menu, exit dialog, garage (browse, buy, a test
// video for cash), mode selection, level selection and a level. With
// GM_SHOTS_DIR set, each screen is kept as a picture for a person to see.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/windowed_game.h"
#include "engine/core/world.h"
#include "engine/platform/ui_painter.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/ui_element.h"
#include "game/menus/main_menu.h"
#include "game/menus/mod_sclection.h"
#include "game/menus/vehicle_selection.h"
#include "services/ads_sdk/ad_network.h"
#include "support/stepped_clock.h"

namespace {

constexpr int k_width = 1280;
constexpr int k_height = 720;

class MenusInTheWindow : public ::testing::Test {
  protected:
    // `terms_answered` false: a first start, the terms dialog still to come.
    void start(std::unique_ptr<engine::ProgressStore> store, bool terms_answered = true) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        app::WindowedGame::Config c;
        c.width = k_width;
        c.height = k_height;
        c.audio = false;
        if (terms_answered) {
            store->set_int("GDPRShown", 1);
            store->set_int("GDPR_Terms", 2);
        }
        c.store = std::move(store);
        std::string error;
        game = app::WindowedGame::start(std::move(c), error);
        ASSERT_TRUE(game) << error;
        ads_sdk::AdNetwork* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        ads_clock.drive(*network);
        engine::SceneManager& scenes = game->engine().scenes();
        ASSERT_TRUE(scenes.load_now(0));
        if (!terms_answered) {
            return;
        }
        for (int i = 0; i < 600 && scenes.active_scene_name() != "Mainmenu"; ++i) {
            ASSERT_TRUE(step());
        }
        ASSERT_EQ(scenes.active_scene_name(), "Mainmenu");
        frames(5);
    }
    void TearDown() override { game.reset(); }

    // One frame of 1/60 s, for the game and for the ads network alike.
    bool step(std::vector<std::uint8_t>* capture = nullptr) {
        ads_clock.step(1.0 / 60.0);
        return game->step(1.0 / 60.0, capture);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(step());
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0) + 3); }
    // A press and release in the middle of a canvas rectangle.
    void click(float x, float y, float w, float h) {
        const int wx = static_cast<int>((x + w * 0.5f) * k_width / 1920.0f);
        const int wy = static_cast<int>((y + h * 0.5f) * k_height / 1080.0f);
        game->window().push_pointer(wx, wy, true);
        frames(1);
        game->window().push_pointer(wx, wy, false);
        frames(2);
    }
    void key(int sdl_key, bool down) { game->window().push_key(sdl_key, down); }
    // Keeps the current frame as a picture when GM_SHOTS_DIR is set.
    void keep(const char* name) {
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(step(&rgba));
        if (const char* dir = std::getenv("GM_SHOTS_DIR")) {
            std::string error;
            engine::write_png(std::string(dir) + "/" + name + ".png", k_width, k_height, rgba,
                              error);
        }
    }
    // Closes the full-screen test ad with its close button once it may be:
    // an interstitial at once, a rewarded video once its countdown has run
    // on the stepped clock (5 s, 300 frames).
    void close_ad() {
        ads_sdk::AdNetwork* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        for (int i = 0; i < 40 && network->suspends_game(); ++i) {
            click(1700.0f, 40.0f, 180.0f, 100.0f);
            frames(10);
        }
        EXPECT_FALSE(network->suspends_game()) << "the test ad did not close";
    }
    template <class T>
    T& one() {
        auto all = game->engine().world().find_components<T>();
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    int cash() { return game->engine().store()->get_int("TotalEarning"); }
    const std::string& scene() { return game->engine().scenes().active_scene_name(); }

    test::SteppedClock ads_clock;  // before the game: it outlives the network
    std::unique_ptr<app::WindowedGame> game;
};

TEST_F(MenusInTheWindow, TheWholeMenuFlowWithPointerAndKeyboard) {
    auto store = std::make_unique<engine::MemoryStore>();
    store->set_int("TotalEarning", 600);
    start(std::move(store));
    auto& menu = one<game::MainMenu>();
    keep("01_main_menu");

    // The back key held: the exit dialog; No closes it.
    key(SDLK_ESCAPE, true);
    frames(3);
    EXPECT_TRUE(menu.exitdialoge->active_self());
    keep("02_exit_dialog");
    key(SDLK_ESCAPE, false);
    frames(2);
    click(1020.0f, 620.0f, 300.0f, 110.0f);  // No, the dialog's second button
    EXPECT_FALSE(menu.exitdialoge->active_self());

    // Play: the interstitial, then the garage 3.5 s later.
    click(150.0f, 340.0f, 520.0f, 150.0f);
    frames(2);
    keep("03_interstitial");
    close_ad();
    seconds(3.5);
    auto& garage = one<game::VehicleSelection>();
    ASSERT_TRUE(garage.is_active_and_enabled());
    keep("04_garage");

    // Browse to the second vehicle and buy it with 600 of cash.
    click(1720.0f, 430.0f, 140.0f, 200.0f);
    EXPECT_EQ(garage.activeObjectIdx, 1);
    EXPECT_TRUE(garage.lockedImage->active_self());
    keep("05_garage_locked");
    click(760.0f, 970.0f, 400.0f, 90.0f);  // Buy
    ASSERT_TRUE(garage.unlockDialog->active_self());
    keep("06_unlock_dialog");
    click(660.0f, 620.0f, 300.0f, 110.0f);  // Yes
    EXPECT_EQ(cash(), 100);
    EXPECT_EQ(game->engine().store()->get_int("Vehicle2"), 1);
    EXPECT_FALSE(garage.lockedImage->active_self());

    // The third costs more than is left.
    click(1720.0f, 430.0f, 140.0f, 200.0f);
    click(1540.0f, 940.0f, 320.0f, 110.0f);  // Next on a locked vehicle
    ASSERT_TRUE(garage.insuficientCash->active_self());
    keep("07_not_enough_cash");
    click(810.0f, 620.0f, 300.0f, 110.0f);  // OK
    EXPECT_FALSE(garage.insuficientCash->active_self());

    // A test video pays 100 once its countdown has run.
    click(1460.0f, 160.0f, 400.0f, 100.0f);
    frames(30);
    keep("08_rewarded_video");
    close_ad();
    frames(3);
    EXPECT_EQ(cash(), 200);

    // Back to the owned second vehicle and on to the mode selection.
    click(60.0f, 430.0f, 140.0f, 200.0f);
    EXPECT_EQ(garage.activeObjectIdx, 1);
    click(1540.0f, 940.0f, 320.0f, 110.0f);
    seconds(3.5);
    EXPECT_EQ(game->engine().store()->get_int("Vehicle"), 2);
    ASSERT_TRUE(one<game::ModSclection>().is_active_and_enabled());
    keep("09_mode_selection");

    // Night mode, its level selection, a locked level, the second page.
    click(310.0f, 330.0f, 580.0f, 420.0f);
    seconds(2.0);
    ASSERT_EQ(scene(), "NightMod");
    frames(5);
    keep("10_night_levels");
    click(585.0f, 270.0f, 250.0f, 210.0f);  // level 2
    EXPECT_EQ(game->engine().store()->get_int("Level"), 2);
    keep("11_level_locked");
    click(810.0f, 620.0f, 300.0f, 110.0f);  // OK
    click(1750.0f, 390.0f, 130.0f, 220.0f);
    keep("12_night_page_two");
    click(40.0f, 390.0f, 130.0f, 220.0f);
    click(285.0f, 270.0f, 250.0f, 210.0f);  // level 1
    frames(10);
    EXPECT_EQ(scene(), "GamePlayNight");
    EXPECT_EQ(game->engine().store()->get_int("Level"), 1);
    frames(30);
    keep("13_night_level");

    // The snow set's own screen.
    ASSERT_TRUE(game->engine().scenes().load_now("SnowMod"));
    frames(20);
    keep("14_snow_levels");
    click(285.0f, 270.0f, 250.0f, 210.0f);
    frames(10);
    EXPECT_EQ(scene(), "GamePlaySnow");
}

// A player on the keys sees the ring on every menu screen: the garage's
// turntable and the course set's screen have controls of their own drawn
// over the 3D view, and nothing there may count as the pointer's use or as a
// panel over the focused control.
TEST_F(MenusInTheWindow, ThePlayerOnTheKeysSeesTheRingOnEveryMenuScreen) {
    start(std::make_unique<engine::MemoryStore>());
    const auto tap = [this](int sdl_key) {
        key(sdl_key, true);
        frames(2);
        key(sdl_key, false);
        frames(2);
    };
    const auto ring_name = [this]() -> std::string {
        const engine::UiElement* r = game->painter().ring_drawn_on();
        return r ? r->game_object().name() : "none";
    };
    tap(SDLK_DOWN);  // from the default, Play, to the button under it and back
    tap(SDLK_UP);
    ASSERT_EQ(ring_name(), "PlayButton") << "main menu";
    tap(SDLK_RETURN);  // Play, then the interstitial, closed by its focused button
    frames(2);
    ASSERT_TRUE(ads_sdk::AdNetwork::current()->suspends_game());
    tap(SDLK_RETURN);
    frames(2);
    ASSERT_FALSE(ads_sdk::AdNetwork::current()->suspends_game());
    seconds(3.5);
    ASSERT_TRUE(one<game::VehicleSelection>().is_active_and_enabled());
    frames(30);  // the turntable turns and the camera orbits meanwhile
    EXPECT_EQ(ring_name(), "NextButton") << "garage, before a key: its default";
    tap(SDLK_RIGHT);  // the arrows browse the trucks; the ring stays on
    frames(30);
    EXPECT_EQ(one<game::VehicleSelection>().activeObjectIdx, 1);
    EXPECT_NE(ring_name(), "none") << "garage, after browsing";
    tap(SDLK_LEFT);
    for (int i = 0; i < 8 && ring_name() != "NextButton"; ++i) {
        tap(SDLK_TAB);
    }
    ASSERT_EQ(ring_name(), "NextButton");
    tap(SDLK_RETURN);  // Next on the owned first truck
    seconds(3.5);
    ASSERT_TRUE(one<game::ModSclection>().is_active_and_enabled());
    frames(30);
    EXPECT_NE(ring_name(), "none") << "course set, before a key";
}

// The terms accepted with Enter: the player is on the keys, so the main
// menu that follows shows its default lit before another key.
TEST_F(MenusInTheWindow, TermsAcceptedByEnterLeaveTheRingOnTheMenusDefault) {
    start(std::make_unique<engine::MemoryStore>(), false);
    engine::SceneManager& scenes = game->engine().scenes();
    frames(120);
    ASSERT_NE(scenes.active_scene_name(), "Mainmenu") << "the terms come first";
    key(SDLK_RETURN, true);
    frames(2);
    key(SDLK_RETURN, false);
    for (int i = 0; i < 600 && scenes.active_scene_name() != "Mainmenu"; ++i) {
        ASSERT_TRUE(step());
    }
    ASSERT_EQ(scenes.active_scene_name(), "Mainmenu");
    frames(10);
    const engine::UiElement* ring = game->painter().ring_drawn_on();
    EXPECT_EQ(ring ? ring->game_object().name() : "none", "PlayButton");
}

TEST_F(MenusInTheWindow, YesInTheExitDialogClosesTheWindowWithTheStoreCommitted) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gm_menu_quit_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / engine::SqliteStore::k_file_name;
    start(engine::SqliteStore::open(file));
    // Cash a rewarded video just paid, written a moment before quitting.
    game->engine().store()->set_int("TotalEarning", 1234);
    key(SDLK_ESCAPE, true);
    frames(2);
    key(SDLK_ESCAPE, false);
    frames(2);
    const int wx = static_cast<int>(810.0f * k_width / 1920.0f);  // Yes, the first button
    const int wy = static_cast<int>(675.0f * k_height / 1080.0f);
    game->window().push_pointer(wx, wy, true);
    ASSERT_TRUE(game->step(1.0 / 60.0));
    game->window().push_pointer(wx, wy, false);
    bool closed = false;
    for (int i = 0; i < 5 && !closed; ++i) {
        closed = !game->step(1.0 / 60.0);
    }
    EXPECT_TRUE(closed) << "the game keeps running after Yes";
    game.reset();
    // Another process opening the file sees the value.
    auto reopened = engine::SqliteStore::open(file);
    EXPECT_EQ(reopened->get_int("TotalEarning"), 1234);
    EXPECT_EQ(reopened->get_int("Vehicle1"), 0) << "the garage was never shown";
    reopened.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
