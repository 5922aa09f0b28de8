#pragma once

#include <cstddef>
#include <cstdint>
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
    virtual void play_one_shot(const AudioClipPtr& clip, float volume,
                               const GameObject& source) = 0;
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
// and mixes on request (render()), which is how the mix is tested. What it
// remembers is a ring of the latest plays, like the log's capture: enough for
// any check on what just played, and a fixed cost in a headless run that
// plays for days (every menu click used to stay in memory for good).
class RecordingAudio final : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        std::string object;
        float volume;
    };
    void play_one_shot(const AudioClipPtr& clip, float volume, const GameObject& source) override;
    int start_loop(const AudioClipPtr& clip, float volume, float pitch) override;
    void set_loop(int id, float volume, float pitch) override;
    void stop_loop(int id) override;
    void set_master_volume(float volume) override { mixer_.set_master_volume(volume); }
    float master_volume() const override { return mixer_.master_volume(); }

    static constexpr std::size_t k_played_limit = 1024;
    // The latest plays, oldest first, at most k_played_limit of them. Its
    // slots are made once, so a play in a running level allocates nothing
    // (a deque would take a new block every few plays).
    class PlayedRing {
      public:
        PlayedRing() { slots_.resize(k_played_limit); }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Played& operator[](std::size_t i) const {
            return slots_[(start_ + i) % k_played_limit];
        }
        const Played& front() const { return (*this)[0]; }
        const Played& back() const { return (*this)[size_ - 1]; }
        void push(const std::string& clip, const std::string& object, float volume) {
            Played& slot = slots_[(start_ + size_) % k_played_limit];
            slot.clip.assign(clip);
            slot.object.assign(object);
            slot.volume = volume;
            if (size_ < k_played_limit) {
                ++size_;
            } else {
                start_ = (start_ + 1) % k_played_limit;
            }
        }

      private:
        std::vector<Played> slots_;
        std::size_t start_ = 0;
        std::size_t size_ = 0;
    };
    const PlayedRing& played() const { return played_; }
    // Every play since start, those dropped from the ring included.
    std::uint64_t played_total() const { return played_total_; }
    // Stereo frames of what plays from now on, for `frames` frames. One-shots
    // are mixed only while render() is used: a headless run that never
    // renders keeps only the list above.
    std::vector<float> render(int frames);
    Mixer& mixer() { return mixer_; }

  private:
    PlayedRing played_;
    std::uint64_t played_total_ = 0;
    Mixer mixer_;
};

}  // namespace engine
