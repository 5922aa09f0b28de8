#include "engine/audio/synth_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr int k_rate = 44100;

// A tick: a decaying tone with a short burst of noise at its front, which
// is what makes it read as a press rather than a beep.
struct Tick {
    float seconds;
    float tone_hz;
    float tone_gain;
    float noise_gain;
    float decay;        // per second
    float noise_decay;  // per second
};

AudioClipPtr make(const char* name, const Tick& t) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sample_rate = k_rate;
    const int n = static_cast<int>(t.seconds * static_cast<float>(k_rate));
    clip->samples.resize(static_cast<std::size_t>(n));
    std::uint32_t noise = 0x12345678u;  // fixed, so every start sounds the same
    for (int i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(k_rate);
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
        const float tone = std::sin(2.0f * std::numbers::pi_v<float> * t.tone_hz * s);
        // A 1 ms fade-in keeps the onset from popping.
        const float attack = std::min(1.0f, s / 0.001f);
        const float v = attack * (t.tone_gain * tone * std::exp(-t.decay * s) +
                                  t.noise_gain * white * std::exp(-t.noise_decay * s));
        clip->samples[static_cast<std::size_t>(i)] = v;
    }
    return clip;
}

}  // namespace

AudioClipPtr synth_clip(std::string_view name) {
    if (name == "ButtonClick") {
        static const AudioClipPtr clip =
            make("ButtonClick", Tick{0.06f, 2200.0f, 0.55f, 0.35f, 90.0f, 400.0f});
        return clip;
    }
    if (name == "SettingsClick") {
        static const AudioClipPtr clip =
            make("SettingsClick", Tick{0.08f, 1100.0f, 0.28f, 0.10f, 60.0f, 500.0f});
        return clip;
    }
    return nullptr;
}

}  // namespace engine
