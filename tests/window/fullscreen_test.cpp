// Full screen on a bare X server (Xvfb, no window manager to grant the
// request): the window still covers the display and the picture fills it.
#include <SDL.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/window/windowed_game.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "support/run_command.h"

namespace {

// Runs in a process of its own (the test re-runs this binary for it): SDL
// can start only one video driver per process, and X's libraries, unloaded
// at SDL_Quit, leave allocations the leak checker cannot name.
TEST(FullScreen, CoversTheDisplayWithoutAWindowManager) {
    if (!std::getenv("GM_FULLSCREEN_CHILD")) {
        const std::string cmd =
            "GM_FULLSCREEN_CHILD=1 ASAN_OPTIONS=detect_leaks=0 /proc/" + std::to_string(getpid()) +
            "/exe --gtest_filter=FullScreen.CoversTheDisplayWithoutAWindowManager 2>&1";
        const test::CommandRun child = test::run_command(cmd);
        if (child.output.find("[  SKIPPED ]") != std::string::npos) {
            GTEST_SKIP() << child.output;
        }
        EXPECT_EQ(child.exit_code, 0) << child.output;
        return;
    }
    // A private X server on a display number it picks itself.
    FILE* server = popen(
        "Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo $!; wait", "r");
    if (!server) {
        GTEST_SKIP() << "no Xvfb";
    }
    std::array<char, 32> line{};
    if (!std::fgets(line.data(), line.size(), server)) {
        pclose(server);
        GTEST_SKIP() << "Xvfb did not start";
    }
    const pid_t pid = static_cast<pid_t>(std::atol(line.data()));
    struct Stop {
        pid_t pid;
        FILE* pipe;
        ~Stop() {
            kill(pid, SIGTERM);
            pclose(pipe);
        }
    } stop{pid, server};
    if (!std::fgets(line.data(), line.size(), server)) {
        GTEST_SKIP() << "Xvfb did not start";
    }
    const std::string display = ":" + std::string(line.data(), std::strcspn(line.data(), "\n"));
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    {
        app::WindowedGame::Config c;
        c.width = 640;
        c.height = 360;
        c.audio = false;
        std::string error;
        auto game = app::WindowedGame::start(std::move(c), error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(game->engine().scenes().load_now("RenderTest"));
        ASSERT_TRUE(game->step(1.0 / 60.0));
        game->window().set_fullscreen(true);
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(game->step(1.0 / 60.0));
        }
        EXPECT_EQ(game->window().width(), 1024);
        EXPECT_EQ(game->window().height(), 768);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(game->step(1.0 / 60.0, &rgba));
        ASSERT_EQ(rgba.size(), 1024u * 768u * 4u) << "the picture is the display's size";
        // The sky reaches the top-right corner: the scene is drawn over the
        // whole display, not in a window-sized corner of it.
        const std::size_t corner = (2u * 1024u + 1020u) * 4u;
        EXPECT_GT(static_cast<int>(rgba[corner + 2]), 60) << "sky blue in the far corner";
        if (const char* dir = std::getenv("GM_TOUCH_PICTURES")) {
            std::string err;
            engine::write_png(std::string(dir) + "/fullscreen.png", 1024, 768, rgba, err);
        }

        game->window().set_fullscreen(false);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(game->step(1.0 / 60.0));
        }
        EXPECT_EQ(game->window().width(), 640) << "back to the window it was";
    }
}

}  // namespace
