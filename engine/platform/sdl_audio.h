#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

struct SDL_Thread;

namespace engine {

// The game's Mixer fed to SDL's audio callback. Plays copy the clip into a
// voice (a click is a few thousand samples) and loops hold their clip, so
// the callback never reads memory content may free. Without a device it
// still mixes on request, which is how it is tested.
//
// Finding the output device can take SDL a tenth of a second and more, so
// it is looked for on a thread of its own (begin_open()) while the game
// starts; the owner's thread takes the device over in poll_open(). Until
// then the mixer is the owner's alone: SDL opens every device paused, and
// a paused device never calls back, so whatever the game started meanwhile
// (loops, one-shots, the volume) is already in the mixer when poll_open()
// starts the device. The opener thread touches nothing of this object but
// its result, handed over through one atomic.
class SdlAudio final : public AudioBackend {
  public:
    static constexpr int k_voices = Mixer::k_voices;
    static constexpr int k_channels = Mixer::k_channels;

    enum class OpenState { closed, opening, open, failed };

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts looking for the default output device; the owner's thread,
    // once. False when no thread could be made (the open is then tried
    // here and now, and poll_open() tells how it went).
    bool begin_open();
    // On the owner's thread: takes the device over once it is found and
    // starts it (or, without start, leaves it paused: a game on its way out
    // only wants to know how the search went). With wait, blocks until the
    // opener is done. Returns the state after.
    OpenState poll_open(bool wait = false, bool start = true);
    // begin_open() and poll_open(true): returns false with a reason; the
    // game then plays silently.
    bool open_device(std::string& error);
    OpenState open_state() const { return state_; }
    // Why the device could not be opened, once poll_open() said failed.
    const std::string& open_error() const { return open_error_; }
    bool has_device() const { return device_ != 0; }
    int sample_rate() const { return mixer_.sample_rate(); }
    // Tests only: the opener waits this long before it looks, as SDL may on
    // a slow machine, so that calls made meanwhile can be checked.
    void delay_open_for_tests(int milliseconds) { open_delay_ms_ = milliseconds; }
    // Tests only: the opener does not look until released (or until this
    // object goes), so what a test does meanwhile happens while the device
    // is sought however slow the machine is.
    void hold_open_for_tests() { open_held_.store(true, std::memory_order_release); }
    void release_open_for_tests() { open_held_.store(false, std::memory_order_release); }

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
    bool loop_playing(int id) const;
    int one_shots_played() const { return played_; }
    // Frames the device's callback has mixed so far (any thread).
    std::int64_t frames_mixed() const { return frames_mixed_.load(std::memory_order_relaxed); }

  private:
    // What the opener thread found: written by it alone, then published by
    // the release store of found_ and read by the owner after the acquire.
    struct Opened {
        std::uint32_t device = 0;
        int rate = 0;
        bool subsystem = false;  // SDL's audio subsystem was initialised
        std::string error;
    };
    static int opener_main(void* self);
    static Opened open_default_device(void* userdata);
    void take_over(bool start);
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void lock() const;
    void unlock() const;

    std::uint32_t device_ = 0;  // the owner's; nonzero once taken over
    bool subsystem_ = false;    // the owner quits SDL's audio subsystem if set
    OpenState state_ = OpenState::closed;
    std::string open_error_;
    SDL_Thread* opener_ = nullptr;
    Opened opened_;
    std::atomic<bool> found_{false};
    int open_delay_ms_ = 0;
    std::atomic<bool> open_held_{false};
    std::atomic<std::int64_t> frames_mixed_{0};
    Mixer mixer_;
    int played_ = 0;
};

}  // namespace engine
