// The game's executable in window mode, run as a player would: pictures
// with --screenshot, --window sizes, and a clear word without a display.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/run_command.h"

namespace {

// The game with `env` before it; stdout and stderr together.
test::CommandRun run(const std::string& env, const std::string& args) {
    return test::run_command(env + " " + GM_GRAVELMOOR_EXE + " " + args + " 2>&1");
}

// Width and height from a PNG's header, or 0 x 0 when it is not one.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(signature, signature + 8, head.begin())) {
        return {0, 0};
    }
    auto be = [&](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) << 24 |
               static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    return {be(16), be(20)};
}

// The offscreen window, silent, with the software GL driver drawing on the
// calling thread (see window_fixture.h).
constexpr const char* k_window_env =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0";

class Executable : public ::testing::Test {
  protected:
    void SetUp() override {
        // Per process: another build's suite may run this test at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("gm_window_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string data() const { return "--data-dir " + dir.string(); }
    std::filesystem::path dir;
};

TEST_F(Executable, ScreenshotWritesAPngOfTheWindowAfterTheFramesAndExits) {
    const auto shot = dir / "shot.png";
    const test::CommandRun a =
        run(k_window_env, data() + " --scene RenderTest --frames 3 --screenshot " + shot.string());
    ASSERT_EQ(a.exit_code, 0) << a.output;
    EXPECT_EQ(png_size(shot), std::make_pair(1280u, 720u)) << "the default window";

    const auto small = dir / "small.png";
    const test::CommandRun b =
        run(k_window_env, data() + " --scene RenderTest --window 800x450 --frames 2 --screenshot " +
                              small.string());
    ASSERT_EQ(b.exit_code, 0) << b.output;
    EXPECT_EQ(png_size(small), std::make_pair(800u, 450u));
}

TEST_F(Executable, WithoutADisplayItSaysSoAndNamesWhatWorks) {
    const test::CommandRun r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                   data() + " --scene RenderTest --frames 2");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run -a scripts/play"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--script"), std::string::npos) << r.output;
    // Headless without a script waits on the first start's terms dialog for
    // ever: no way to offer a newcomer.
    EXPECT_EQ(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(Executable, WithoutASoundDeviceOneLineSaysSoAndTheConsoleKeepsToWarnings) {
    // ALSA with no sound card: the library's own complaints stay off the console.
    const test::CommandRun r =
        run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=gm_no_such_card",
            data() + " --scene RenderTest --frames 2");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    std::size_t audio_lines = 0;
    for (std::size_t at = r.output.find("audio:"); at != std::string::npos;
         at = r.output.find("audio:", at + 1)) {
        ++audio_lines;
    }
    EXPECT_EQ(audio_lines, 1u) << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << "info lines go to the log file only\n"
                                                          << r.output;
    std::ifstream log(dir / "gravelmoor.log");
    const std::string file((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("[info] window: offscreen"), std::string::npos) << file;

    const test::CommandRun v = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                                   data() + " --verbose --scene RenderTest --frames 2");
    EXPECT_NE(v.output.find("[info] window: offscreen"), std::string::npos)
        << "--verbose puts every line on the console\n"
        << v.output;
}

TEST_F(Executable, ScreenshotsNeedTheWindow) {
    const test::CommandRun r =
        run("", data() + " --headless --screenshot " + (dir / "x.png").string());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
