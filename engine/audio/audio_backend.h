#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

class GameObject;

// Where sound goes: the window's device, or a recorder when headless. Both
// mix with the same Mixer, so what a test renders from the recorder is
// what a player hears.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) = 0;
    // Loops: an id >= 0, or -1 when none could start.
    virtual int start_loop(const AudioClipPtr& clip, float volume, float pitch) = 0;
    virtual void set_loop(int id, float volume, float pitch) = 0;
    virtual void stop_loop(int id) = 0;
    // 0..1 over everything.
    virtual void set_master_volume(float volume) = 0;
    virtual float master_volume() const = 0;

    // The player's group volumes, 0..1 under the master volume: every
    // one-shot (clicks, thuds) is played at effects_gain of its volume, and
    // the vehicles' engine loops follow engine_gain. Set by the settings,
    // read as each sound is played or updated, so a change is heard at once.
    float effects_gain = 1.0f;
    float engine_gain = 1.0f;
};

// The headless default: plays nothing, remembers what would have played,
// and mixes on request (render()), which is how the mix is tested.
class RecordingAudio final : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        std::string object;
        float volume;
    };
    void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) override;
    int start_loop(const AudioClipPtr& clip, float volume, float pitch) override;
    void set_loop(int id, float volume, float pitch) override;
    void stop_loop(int id) override;
    void set_master_volume(float volume) override { mixer_.set_master_volume(volume); }
    float master_volume() const override { return mixer_.master_volume(); }

    const std::vector<Played>& played() const { return played_; }
    // Stereo frames of what plays from now on, for `frames` frames. One-shots
    // are mixed only while render() is used: a headless run that never
    // renders keeps only the list above.
    std::vector<float> render(int frames);
    Mixer& mixer() { return mixer_; }

  private:
    std::vector<Played> played_;
    Mixer mixer_;
};

}  // namespace engine
