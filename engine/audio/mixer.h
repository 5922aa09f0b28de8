#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The game's sound arithmetic, with no device: one-shots that play once and
// end, loops that play until stopped and follow a volume and a pitch set
// every frame (an engine, tyres, wind), and a master volume over all. Stereo
// frames of floats, clipped to [-1, 1]. Not thread-safe: the window's
// backend locks around it, the recording backend runs it on the main thread.
class Mixer {
  public:
    static constexpr int k_voices = 32;
    static constexpr int k_loops = 16;
    static constexpr int k_channels = 2;
    static constexpr float k_max_pitch = 8.0f;
    // Loop volume and pitch glide to a new setting over this long, so a
    // value set once a frame does not step audibly (zipper noise).
    static constexpr float k_glide_seconds = 0.03f;

    explicit Mixer(int sample_rate = 48000) : rate_(sample_rate) {}

    int sample_rate() const { return rate_; }
    // Voices already sounding keep their pitch: their steps follow the rate.
    void set_sample_rate(int rate);

    // Plays a copy of the clip once. Returns the samples it replaced, if it
    // took the place of a voice still sounding, for the caller to free
    // outside any lock.
    std::shared_ptr<const std::vector<float>> play(const AudioClip& clip, float volume);
    // The same for a shared clip: the voice shares the clip's own samples
    // instead of copying them, so a one-shot in a running level allocates
    // nothing.
    std::shared_ptr<const std::vector<float>> play(const AudioClipPtr& clip, float volume);

    // Starts a loop; returns its id (>= 0), or -1 when every loop slot is
    // taken or the clip is empty.
    int start_loop(const AudioClipPtr& clip, float volume, float pitch);
    void set_loop(int id, float volume, float pitch);
    // Returns the clip the loop held, to free outside any lock.
    AudioClipPtr stop_loop(int id);
    bool loop_playing(int id) const;

    // Silences every loop (gliding out and back in) while one-shots still
    // play: the game is suspended behind a full-screen ad.
    void set_loops_held(bool held) { loops_held_ = held; }
    bool loops_held() const { return loops_held_; }

    void set_master_volume(float v);
    float master_volume() const { return master_; }

    // Mixes the next frames (k_channels floats each) into out, over silence.
    void mix(float* out, int frames);
    int voices_playing() const;
    int loops_playing() const;

  private:
    std::shared_ptr<const std::vector<float>> start_voice(
        std::shared_ptr<const std::vector<float>> samples, int sample_rate, float volume);
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        bool playing = false;
    };
    struct Loop {
        AudioClipPtr clip;
        double position = 0.0;
        float volume = 0.0f;  // as heard now, gliding toward target_volume
        float pitch = 1.0f;
        float target_volume = 0.0f;
        float target_pitch = 1.0f;
        bool playing = false;
    };
    int rate_;
    float master_ = 1.0f;
    bool loops_held_ = false;
    std::array<Voice, k_voices> voices_{};
    std::array<Loop, k_loops> loops_{};
};

}  // namespace engine
