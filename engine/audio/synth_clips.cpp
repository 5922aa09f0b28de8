#include "engine/audio/synth_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr float k_engine_hz = k_engine_loop_hz;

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

// A steady noise source, the same on every start.
struct Noise {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// Makes a loop of `seconds` from a longer rendering: its last stretch is
// blended into the start, so the join is inaudible.
AudioClipPtr seamless(const char* name, std::vector<float> raw, float seconds) {
    const auto n = static_cast<std::size_t>(seconds * static_cast<float>(k_rate));
    const std::size_t fade = std::min(raw.size() - n, n / 4);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sample_rate = k_rate;
    clip->samples.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        clip->samples[i] = raw[i] * t + raw[n + i] * (1.0f - t);
    }
    return clip;
}

// The engine at idle: a low firing pulse at k_engine_hz with its harmonics
// and a little combustion roughness. Whole periods only, so it loops
// without a seam; the mixer's pitch carries it up the rev range.
AudioClipPtr make_engine() {
    constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
    const int period = static_cast<int>(static_cast<float>(k_rate) / k_engine_hz);
    const int n = period * static_cast<int>(k_engine_hz);  // about a second
    auto clip = std::make_shared<AudioClip>();
    clip->name = "EngineLoop";
    clip->sample_rate = k_rate;
    clip->samples.resize(static_cast<std::size_t>(n));
    Noise noise{0x2468aceu};
    float rough = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float phase = static_cast<float>(i % period) / static_cast<float>(period);
        // A sharp pressure pulse per firing, plus the body's hum.
        const float pulse = std::exp(-phase * 9.0f) - 0.11f;
        const float hum = 0.5f * std::sin(two_pi * phase) +
                          0.25f * std::sin(2.0f * two_pi * phase) +
                          0.12f * std::sin(3.0f * two_pi * phase);
        rough = rough * 0.9f + noise.next() * 0.1f;
        clip->samples[static_cast<std::size_t>(i)] = 0.45f * pulse + 0.35f * hum + 0.15f * rough;
    }
    return clip;
}

// Filtered noise loops: tyres scrubbing (bright), gravel under rolling
// tyres (low), wind (low, slowly swelling), snow (soft hiss over a gentle wind).
struct NoiseBed {
    float seconds;
    float low_pass;   // 0..1, the share of each new sample let through (lower: darker)
    float high_pass;  // 0..1, how much of the slow part is taken out
    float gain;
    float swell_hz;     // how fast it swells and fades
    float swell_depth;  // 0..1
    float hiss_gain;    // extra bright hiss on top
};

AudioClipPtr make_bed(const char* name, const NoiseBed& b, std::uint32_t seed) {
    constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
    const auto n = static_cast<std::size_t>((b.seconds * 1.25f) * static_cast<float>(k_rate));
    std::vector<float> raw(n);
    Noise noise{seed};
    float lp = 0.0f;
    float slow = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float white = noise.next();
        lp += (white - lp) * b.low_pass;
        slow += (lp - slow) * 0.002f;
        const float band = lp - slow * b.high_pass;
        const float s = static_cast<float>(i) / static_cast<float>(k_rate);
        // Swells whose period fits the loop, so the join stays smooth too.
        const float swell =
            1.0f - b.swell_depth * 0.5f * (1.0f + std::sin(two_pi * b.swell_hz * s));
        raw[i] = std::clamp(b.gain * band * swell + b.hiss_gain * white, -1.0f, 1.0f);
    }
    return seamless(name, std::move(raw), b.seconds);
}

// A thud: a falling low tone and a burst of dark noise.
AudioClipPtr make_impact() {
    constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
    const int n = static_cast<int>(0.35f * static_cast<float>(k_rate));
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Impact";
    clip->sample_rate = k_rate;
    clip->samples.resize(static_cast<std::size_t>(n));
    Noise noise{0x13579bdu};
    float lp = 0.0f;
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(k_rate);
        const float hz = 45.0f + 90.0f * std::exp(-s * 18.0f);
        phase += two_pi * hz / static_cast<float>(k_rate);
        lp += (noise.next() - lp) * 0.08f;
        const float attack = std::min(1.0f, s / 0.002f);
        clip->samples[static_cast<std::size_t>(i)] =
            attack *
            (0.7f * std::sin(phase) * std::exp(-s * 11.0f) + 1.4f * lp * std::exp(-s * 25.0f));
    }
    return clip;
}

}  // namespace

AudioClipPtr synth_clip(std::string_view name) {
    if (name == "EngineLoop") {
        static const AudioClipPtr clip = make_engine();
        return clip;
    }
    if (name == "TyreSkid") {
        static const AudioClipPtr clip =
            make_bed("TyreSkid", NoiseBed{1.0f, 0.55f, 1.0f, 0.6f, 3.0f, 0.35f, 0.05f}, 0x1111u);
        return clip;
    }
    if (name == "GravelRoll") {
        static const AudioClipPtr clip =
            make_bed("GravelRoll", NoiseBed{1.0f, 0.12f, 0.9f, 1.6f, 2.0f, 0.3f, 0.02f}, 0x2222u);
        return clip;
    }
    if (name == "NightWind") {
        static const AudioClipPtr clip =
            make_bed("NightWind", NoiseBed{8.0f, 0.02f, 0.6f, 5.0f, 0.25f, 0.7f, 0.0f}, 0x3333u);
        return clip;
    }
    if (name == "SnowBed") {
        static const AudioClipPtr clip =
            make_bed("SnowBed", NoiseBed{8.0f, 0.03f, 0.5f, 3.0f, 0.125f, 0.5f, 0.03f}, 0x4444u);
        return clip;
    }
    if (name == "Impact") {
        static const AudioClipPtr clip = make_impact();
        return clip;
    }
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
