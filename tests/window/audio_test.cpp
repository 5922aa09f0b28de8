// The synthesised clicks and the SDL mixer's arithmetic, without a device.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth_clips.h"
#include "engine/platform/sdl_audio.h"
#include "support/engine_fixture.h"

namespace {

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
    EXPECT_EQ(click, engine::synth_clip("ButtonClick")) << "made once";
    for (const auto& c : {click, soft}) {
        EXPECT_GT(c->length_seconds(), 0.02f);
        EXPECT_LT(c->length_seconds(), 0.2f);
        EXPECT_LE(peak(c->samples), 1.0f);
        EXPECT_LT(std::abs(c->samples.front()), 0.01f) << "no pop at the start";
        EXPECT_LT(std::abs(c->samples.back()), 0.05f) << "faded out by the end";
    }
    EXPECT_LT(peak(soft->samples), peak(click->samples) * 0.7f) << "the settings click is softer";
    EXPECT_EQ(engine::synth_clip("NoSuchClip"), nullptr);
}

class Mixer : public test::EngineFixture {};

TEST_F(Mixer, OneShotsMixAtTheirVolumeOverlapAndEnd) {
    engine::SdlAudio audio;  // no device: mixed on request
    auto& source = world().create("Speaker");
    engine::AudioClip clip{"tone", audio.sample_rate(), std::vector<float>(100, 0.5f)};
    audio.play_one_shot(clip, 0.5f, source);
    EXPECT_EQ(audio.voices_playing(), 1);
    std::vector<float> out(static_cast<std::size_t>(64 * engine::SdlAudio::k_channels));
    audio.mix(out.data(), 64);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    EXPECT_NEAR(out[1], 0.25f, 1e-6f) << "both channels";

    audio.play_one_shot(clip, 1.0f, source);
    audio.mix(out.data(), 20);
    EXPECT_NEAR(out[0], 0.75f, 1e-6f) << "overlapping one-shots add";
    audio.mix(out.data(), 64);
    EXPECT_EQ(audio.voices_playing(), 1) << "the first has ended";
    audio.mix(out.data(), 64);
    EXPECT_EQ(audio.voices_playing(), 0);
    EXPECT_EQ(out[2 * 63], 0.0f) << "silence after the end";
    EXPECT_EQ(audio.one_shots_played(), 2);
}

TEST_F(Mixer, ClipsAtOtherRatesAreResampledAndLoudMixesClipped) {
    engine::SdlAudio audio;
    auto& source = world().create("Speaker");
    // Half the device's rate: each sample lasts two device frames.
    engine::AudioClip slow{"slow", audio.sample_rate() / 2, std::vector<float>(10, 0.8f)};
    for (int i = 0; i < 3; ++i) {
        audio.play_one_shot(slow, 1.0f, source);
    }
    std::vector<float> out(static_cast<std::size_t>(40 * engine::SdlAudio::k_channels));
    audio.mix(out.data(), 40);
    EXPECT_EQ(out[0], 1.0f) << "three at 0.8 clip at full scale";
    EXPECT_NE(out[2 * 17], 0.0f) << "still sounding at frame 17";
    EXPECT_EQ(out[2 * 21], 0.0f) << "done after 20 frames";

    engine::AudioClip empty{"empty", 44100, {}};
    audio.play_one_shot(empty, 1.0f, source);
    EXPECT_EQ(audio.voices_playing(), 0) << "an empty clip plays nothing and breaks nothing";
}

TEST_F(Mixer, MoreOneShotsThanVoicesReplaceTheOldest) {
    engine::SdlAudio audio;
    auto& source = world().create("Speaker");
    engine::AudioClip clip{"tick", audio.sample_rate(), std::vector<float>(1000, 0.01f)};
    std::vector<float> out(static_cast<std::size_t>(10 * engine::SdlAudio::k_channels));
    for (int i = 0; i < engine::SdlAudio::k_voices + 5; ++i) {
        audio.play_one_shot(clip, 1.0f, source);
        audio.mix(out.data(), 10);
    }
    EXPECT_EQ(audio.voices_playing(), engine::SdlAudio::k_voices);
}

}  // namespace
