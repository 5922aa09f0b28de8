// The synthesised clicks and the SDL mixer's arithmetic, without a device;
// the device looked for on its own thread while the game goes on.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/windowed_game.h"
#include "engine/audio/synth_clips.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_audio.h"
#include "support/engine_fixture.h"

namespace {

// The largest distance from zero, so a negative swing counts as much as a positive one. An empty
// list gives 0.
float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) {
        p = std::max(p, std::abs(v));
    }
    return p;
}

TEST(SynthClips, TheClickAndTheSofterSettingsClickAreShortAndShared) {
    const engine::AudioClipPtr click = engine::synth_clip("ButtonClick");
    const engine::AudioClipPtr soft = engine::synth_clip("SettingsClick");
    ASSERT_TRUE(click);
    ASSERT_TRUE(soft);
    EXPECT_EQ(click->name, "ButtonClick");
    // This compares the pointers, not the samples: a second request must return the same clip
    // object.
    EXPECT_EQ(click, engine::synth_clip("ButtonClick")) << "made once";
    // Both clips must last between 20 and 200 ms and stay within full scale.
    for (const auto& c : {click, soft}) {
        EXPECT_GT(c->length_seconds(), 0.02f);
        EXPECT_LT(c->length_seconds(), 0.2f);
        EXPECT_LE(peak(c->samples), 1.0f);
        EXPECT_LT(std::abs(c->samples.front()), 0.01f) << "no pop at the start";
        EXPECT_LT(std::abs(c->samples.back()), 0.05f) << "faded out by the end";
    }
    // The limit is relative: if the click peaked at 0.9, the settings click would have to stay
    // below 0.63.
    EXPECT_LT(peak(soft->samples), peak(click->samples) * 0.7f) << "the settings click is softer";
    EXPECT_EQ(engine::synth_clip("NoSuchClip"), nullptr);
}

class Mixer : public test::EngineFixture {};

TEST_F(Mixer, OneShotsMixAtTheirVolumeOverlapAndEnd) {
    engine::SdlAudio audio;  // no device: mixed on request
    auto& source = world().create("Speaker");
    // At the mixer's own rate one sample fills one frame, so this clip lasts exactly 100 frames.
    engine::AudioClip clip{"tone", audio.sample_rate(), std::vector<float>(100, 0.5f)};
    audio.play_one_shot(clip, 0.5f, source);
    EXPECT_EQ(audio.voices_playing(), 1);
    // The samples are interleaved, with k_channels floats to a frame: out[0] and out[1] are the
    // two channels of frame 0.
    std::vector<float> out(static_cast<std::size_t>(64 * engine::SdlAudio::k_channels));
    audio.mix(out.data(), 64);
    // Sample 0.5 times volume 0.5.
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    EXPECT_NEAR(out[1], 0.25f, 1e-6f) << "both channels";

    // The first voice has played 64 of its 100 frames and adds 0.25, the new one adds 0.5, which
    // makes 0.75. mix() overwrites the buffer; were it to add to the 0.25 left there, the result
    // would be 1.0.
    audio.play_one_shot(clip, 1.0f, source);
    audio.mix(out.data(), 20);
    EXPECT_NEAR(out[0], 0.75f, 1e-6f) << "overlapping one-shots add";
    // After the 20 frames above the first voice has 16 left and ends within this call, while the
    // second reaches frame 84. The next call plays the second's last 16 frames and fills the rest
    // with silence, which is why frame 63 must be zero.
    audio.mix(out.data(), 64);
    EXPECT_EQ(audio.voices_playing(), 1) << "the first has ended";
    audio.mix(out.data(), 64);
    EXPECT_EQ(audio.voices_playing(), 0);
    EXPECT_EQ(out[2 * 63], 0.0f) << "silence after the end";
    // This counts the one-shots started, so it stays at 2 after both have ended.
    EXPECT_EQ(audio.one_shots_played(), 2);
}

TEST_F(Mixer, ClipsAtOtherRatesAreResampledAndLoudMixesClipped) {
    engine::SdlAudio audio;
    auto& source = world().create("Speaker");
    // Half the device's rate: each sample lasts two device frames.
    engine::AudioClip slow{"slow", audio.sample_rate() / 2, std::vector<float>(10, 0.8f)};
    // The three sound together: 3 x 0.8 is 2.4, which the mixer must limit to 1.0.
    for (int i = 0; i < 3; ++i) {
        audio.play_one_shot(slow, 1.0f, source);
    }
    std::vector<float> out(static_cast<std::size_t>(40 * engine::SdlAudio::k_channels));
    audio.mix(out.data(), 40);
    EXPECT_EQ(out[0], 1.0f) << "three at 0.8 clip at full scale";
    // Ten samples of two frames each cover frames 0 to 19. Frame 17 falls between samples 8 and 9,
    // and frame 21 is past the end. The factor 2 picks the first channel.
    EXPECT_NE(out[2 * 17], 0.0f) << "still sounding at frame 17";
    EXPECT_EQ(out[2 * 21], 0.0f) << "done after 20 frames";

    engine::AudioClip empty{"empty", 44100, {}};
    audio.play_one_shot(empty, 1.0f, source);
    // Zero also shows that the three slow voices were let go once the mix above had run past their
    // end.
    EXPECT_EQ(audio.voices_playing(), 0) << "an empty clip plays nothing and breaks nothing";
}

TEST_F(Mixer, MoreOneShotsThanVoicesReplaceTheOldest) {
    engine::SdlAudio audio;
    auto& source = world().create("Speaker");
    engine::AudioClip clip{"tick", audio.sample_rate(), std::vector<float>(1000, 0.01f)};
    std::vector<float> out(static_cast<std::size_t>(10 * engine::SdlAudio::k_channels));
    // Each round starts one voice and plays ten frames, so the voices differ in age. A clip of
    // 1000 frames needs 100 rounds to end by itself, so with fewer rounds than that only
    // replacement can hold the count at k_voices.
    for (int i = 0; i < engine::SdlAudio::k_voices + 5; ++i) {
        audio.play_one_shot(clip, 1.0f, source);
        audio.mix(out.data(), 10);
    }
    EXPECT_EQ(audio.voices_playing(), engine::SdlAudio::k_voices);
}

// The driver named for one test, and the one before put back after.
class DriverScope {
  public:
    // The old value is copied into a string before setenv() runs, because the pointer from
    // getenv() may not survive a change to the variable. The environment belongs to the whole
    // process, so a scope has to be in place before an open begins.
    explicit DriverScope(const char* driver) {
        const char* before = std::getenv("SDL_AUDIODRIVER");
        had_ = before != nullptr;
        before_ = before ? before : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        if (had_) {
            setenv("SDL_AUDIODRIVER", before_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    // A copy would restore the variable a second time, at whatever moment it happened to be
    // destroyed.
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;

  private:
    std::string before_;
    // Tells a variable that was not set from one set to an empty string, since before_ is empty in
    // both cases and only the first must be unset again.
    bool had_ = false;
};

// The device is looked for on a thread of its own, here held back on
// purpose: everything the game asks for meanwhile happens on this thread
// while the opener runs, and must sound once the device is there.
class AudioOpening : public test::EngineFixture {
  protected:
    // Polls as the window does once a frame, for at most five seconds.
    static engine::SdlAudio::OpenState settle(engine::SdlAudio& audio) {
        // The deadline makes a stuck opener fail the test instead of hanging it. On a timeout the
        // returned state is still opening, which the callers' comparisons reject.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.poll_open() == engine::SdlAudio::OpenState::opening &&
               std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return audio.open_state();
    }
    // Waits for the mixer's own count of frames rather than for a fixed time, so a slow machine
    // only takes longer. The count is a running total: to wait for new frames, a caller adds them
    // to the current value. Returns false if five seconds were not enough.
    static bool wait_for_mixed(engine::SdlAudio& audio, std::int64_t frames) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.frames_mixed() < frames && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return audio.frames_mixed() >= frames;
    }
};

TEST_F(AudioOpening, WhatPlaysWhileTheDeviceIsSoughtIsHeardOnceItIsFound) {
    // SDL's dummy driver: a device that calls back in real time and plays
    // nowhere, on every machine.
    DriverScope scope("dummy");
    engine::SdlAudio audio;
    // Held until the checks below are done: a fixed delay raced this
    // thread's work on a busy machine.
    audio.hold_open_for_tests();
    auto& source = world().create("Speaker");
    ASSERT_TRUE(audio.begin_open());
    const engine::AudioClipPtr wind = engine::synth_clip("NightWind");
    ASSERT_TRUE(wind);
    const int kept = audio.start_loop(wind, 0.5f, 1.0f);
    const int stopped = audio.start_loop(wind, 0.5f, 1.0f);
    audio.set_loop(kept, 0.25f, 1.5f);
    audio.stop_loop(stopped);
    engine::AudioClip click{"click", 48000, std::vector<float>(480, 0.5f)};  // 10 ms
    audio.play_one_shot(click, 1.0f, source);
    audio.set_master_volume(0.7f);
    EXPECT_EQ(audio.poll_open(), engine::SdlAudio::OpenState::opening)
        << "the calls above did not wait for the device";
    EXPECT_FALSE(audio.has_device());
    EXPECT_EQ(audio.voices_playing(), 1) << "the click waits in the mixer, not dropped";
    EXPECT_EQ(audio.loops_playing(), 1);
    EXPECT_EQ(audio.frames_mixed(), 0) << "nothing mixes on another thread before the take-over";
    audio.release_open_for_tests();

    ASSERT_EQ(settle(audio), engine::SdlAudio::OpenState::open) << audio.open_error();
    EXPECT_TRUE(audio.has_device());
    EXPECT_TRUE(audio.open_error().empty());
    // A tenth of a second of the device's own mixing, which the click is
    // far shorter than.
    ASSERT_TRUE(wait_for_mixed(audio, audio.sample_rate() / 10));
    EXPECT_EQ(audio.voices_playing(), 0) << "the click queued before the device has played out";
    EXPECT_EQ(audio.one_shots_played(), 1);
    EXPECT_TRUE(audio.loop_playing(kept)) << "the loop started before the device goes on";
    EXPECT_FALSE(audio.loop_playing(stopped)) << "the loop stopped before the device stays stopped";
    EXPECT_EQ(audio.loops_playing(), 1);
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.7f);

    // Now shared with the device's callback, under its lock.
    audio.stop_loop(kept);
    EXPECT_EQ(audio.loops_playing(), 0);
    audio.play_one_shot(click, 1.0f, source);
    const std::int64_t now = audio.frames_mixed();
    ASSERT_TRUE(wait_for_mixed(audio, now + audio.sample_rate() / 10));
    EXPECT_EQ(audio.voices_playing(), 0);
}

TEST_F(AudioOpening, WithoutASoundDeviceTheGamePlaysOnSilently) {
    // Two ways to fail: a driver name SDL does not know, and a real driver whose device cannot be
    // opened.
    for (const char* driver : {"no-such-driver", "disk"}) {
        SCOPED_TRACE(driver);
        // The disk driver writes where it is told; a device it cannot open
        // stands for a sound card that is not there.
        DriverScope scope(driver);
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/gm-audio.raw", 1);
        engine::SdlAudio audio;
        audio.delay_open_for_tests(50);
        auto& source = world().create("Speaker");
        audio.begin_open();
        // A loop gets a usable handle before the outcome is known, and the handle must stay valid
        // after the open has failed.
        const int loop = audio.start_loop(engine::synth_clip("SnowBed"), 0.5f, 1.0f);
        EXPECT_GE(loop, 0);
        ASSERT_EQ(settle(audio), engine::SdlAudio::OpenState::failed);
        EXPECT_FALSE(audio.has_device());
        EXPECT_NE(audio.open_error().find("no sound device"), std::string::npos)
            << audio.open_error();
        // Still a mixer: the game's calls work and mix on request.
        engine::AudioClip clip{"tone", audio.sample_rate(), std::vector<float>(10, 0.5f)};
        audio.play_one_shot(clip, 1.0f, source);
        EXPECT_EQ(audio.voices_playing(), 1);
        EXPECT_TRUE(audio.loop_playing(loop));
        // Stopped before the mix, so the tone is alone in the buffer and its first sample comes
        // out as 0.5 x 1.0.
        audio.stop_loop(loop);
        std::vector<float> out(static_cast<std::size_t>(20 * engine::SdlAudio::k_channels));
        audio.mix(out.data(), 20);
        EXPECT_NEAR(out[0], 0.5f, 1e-6f);
        // Another poll after the failure must neither start a new search nor change the answer.
        EXPECT_EQ(audio.poll_open(), engine::SdlAudio::OpenState::failed) << "said once, stays";
    }
    // DriverScope restores only the driver's name, so this variable is removed by hand.
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(AudioOpening, GoingAwayWhileTheDeviceIsStillSoughtWaitsForTheOpener) {
    // One opener that finds a device and one that finds none, since leaving early must work for
    // both.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        DriverScope scope(driver);
        {
            engine::SdlAudio audio;
            audio.delay_open_for_tests(80);
            audio.begin_open();
            audio.start_loop(engine::synth_clip("NightWind"), 0.5f, 1.0f);
        }  // destroyed before the opener is done: it waits, then closes what it found
        {
            // No delay this time, and the sleep gives the opener time to finish. poll_open() is
            // never called, so a device it found is still unclaimed when the audio is destroyed.
            engine::SdlAudio audio;
            audio.begin_open();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }  // found, perhaps, and never taken over
    }
    // SDL's audio is all closed again: a new open starts from scratch.
    DriverScope scope("dummy");
    engine::SdlAudio audio;
    std::string error;
    // open_device() gives its result directly, so no polling is needed. It would fail here if the
    // rounds above had left SDL's audio in a state that prevents a new open.
    EXPECT_TRUE(audio.open_device(error)) << error;
}

TEST(WindowAudio, TheWindowDrawsWhileTheDeviceIsSoughtAndTellsOnceThereIsNone) {
    // The offscreen driver needs no display, and LP_NUM_THREADS at 0 keeps Mesa's llvmpipe
    // rasterising on the calling thread. Both are set before the first window starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "0", 1);
    for (const char* driver : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(driver);
        DriverScope scope(driver);
        // Emptied in each round, so a warning from the first driver is not counted against the
        // second.
        engine::log().clear_capture();
        app::WindowedGame::Config c;
        c.width = 320;
        c.height = 180;
        std::string error;
        auto game = app::WindowedGame::start(std::move(c), error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(game->engine().scenes().load_now(0));
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // No explicit poll here: stepping the window has to move the opening along by itself.
        while (game->audio().open_state() == engine::SdlAudio::OpenState::opening &&
               std::chrono::steady_clock::now() < give_up) {
            ASSERT_TRUE(game->step(1.0 / 60.0));
        }
        // Three frames beyond the outcome give a warning repeated every frame the chance to show
        // up as a count above one.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(game->step(1.0 / 60.0));
        }
        const bool silent = std::string(driver) != "dummy";
        EXPECT_EQ(game->audio().open_state(),
                  silent ? engine::SdlAudio::OpenState::failed : engine::SdlAudio::OpenState::open);
        int told = 0;
        for (const engine::LogLine& line : engine::log().captured()) {
            // rfind() with position 0 can match only at the start, so this is a prefix test. The
            // reason between the brackets is left open, as it depends on the driver.
            const bool warning = line.text.rfind("audio: no sound device (", 0) == 0 &&
                                 line.text.ends_with("); the game plays silently");
            told += warning ? 1 : 0;
        }
        EXPECT_EQ(told, silent ? 1 : 0);
    }
}

}  // namespace
