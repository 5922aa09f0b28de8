#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace engine {

// The game's Mixer fed to SDL's audio callback. Plays copy the clip into a
// voice (a click is a few thousand samples) and loops hold their clip, so
// the callback never reads memory content may free. Without a device it
// still mixes on request, which is how it is tested.
class SdlAudio final : public AudioBackend {
  public:
    static constexpr int k_voices = Mixer::k_voices;
    static constexpr int k_channels = Mixer::k_channels;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device. Returns false with a reason; the
    // game then plays silently.
    bool open_device(std::string& error);
    bool has_device() const { return device_ != 0; }
    int sample_rate() const { return mixer_.sample_rate(); }

    void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) override;
    int start_loop(const AudioClipPtr& clip, float volume, float pitch) override;
    void set_loop(int id, float volume, float pitch) override;
    void stop_loop(int id) override;
    void set_master_volume(float volume) override;
    // Loops fall silent while the game is suspended behind an ad.
    void set_loops_held(bool held);
    float master_volume() const override;

    // Mixes the next frames (k_channels floats each) into out, adding to
    // silence. The device's callback calls this; tests may too.
    void mix(float* out, int frames);
    int voices_playing() const;
    int loops_playing() const;
    int one_shots_played() const { return played_; }

  private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void lock() const;
    void unlock() const;

    std::uint32_t device_ = 0;
    Mixer mixer_;
    int played_ = 0;
};

}  // namespace engine
