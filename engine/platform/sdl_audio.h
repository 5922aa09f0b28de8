#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// One-shots mixed in SDL's audio callback. Each play copies the clip into
// a voice (a click is a few thousand samples), so the callback never reads
// memory content may free. Without a device it still mixes on request,
// which is how it is tested.
class SdlAudio final : public AudioBackend {
  public:
    static constexpr int k_voices = 32;
    static constexpr int k_channels = 2;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device. Returns false with a reason; the
    // game then plays silently.
    bool open_device(std::string& error);
    bool has_device() const { return device_ != 0; }
    int sample_rate() const { return rate_; }

    void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) override;

    // Mixes the next frames (k_channels floats each) into out, adding to
    // silence. The device's callback calls this; tests may too.
    void mix(float* out, int frames);
    int voices_playing() const;
    int one_shots_played() const { return played_; }

  private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        bool playing = false;
    };
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void lock() const;
    void unlock() const;

    std::uint32_t device_ = 0;
    int rate_ = 48000;
    std::array<Voice, k_voices> voices_{};
    int played_ = 0;
};

}  // namespace engine
