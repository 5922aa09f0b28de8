#include "engine/platform/sdl_audio.h"

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

#include <SDL.h>

namespace engine {

namespace {

void ignore_alsa_error(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}

// ALSA, under SDL, prints its complaints about a missing sound card straight
// onto stderr; the game says it once, in its own words. ALSA's own error
// handler quiets it without pointing stderr elsewhere, which would swallow
// whatever the main thread prints while the device is looked for. The
// library is normally loaded with SDL already; without it there is no ALSA
// to complain.
void quiet_alsa() {
    static const bool quiet = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            return false;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        void* set = dlsym(lib, "snd_lib_error_set_handler");
        if (set == nullptr) {
            return false;
        }
        reinterpret_cast<SetHandler>(set)(&ignore_alsa_error);
        return true;  // the library stays loaded: its handler points here
    }();
    static_cast<void>(quiet);
}

}  // namespace

SdlAudio::~SdlAudio() {
    release_open_for_tests();
    if (opener_) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
        // Found but never taken over: it is ours to close all the same.
        device_ = device_ ? device_ : opened_.device;
        subsystem_ = subsystem_ || opened_.subsystem;
    }
    if (device_) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SdlAudio::Opened SdlAudio::open_default_device(void* userdata) {
    Opened r;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        r.error = std::string("no sound device (") + SDL_GetError() + ")";
        return r;
    }
    r.subsystem = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = k_channels;
    want.samples = 512;  // about 10 ms: a click follows the press closely
    want.callback = &SdlAudio::callback;
    want.userdata = userdata;
    SDL_AudioSpec have{};
    // Opened paused, as SDL opens every device: it calls back only once the
    // owner has taken it over and started it.
    r.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (r.device == 0) {
        r.error = std::string("no sound device (") + SDL_GetError() + ")";
        // Quit here, off the owner's thread: SDL waits for its device-watching
        // thread to notice, which can take a tenth of a second.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        r.subsystem = false;
        return r;
    }
    r.rate = have.freq;
    return r;
}

int SdlAudio::opener_main(void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (audio->open_delay_ms_ > 0) {
        SDL_Delay(static_cast<Uint32>(audio->open_delay_ms_));
    }
    while (audio->open_held_.load(std::memory_order_acquire)) {
        SDL_Delay(1);
    }
    audio->opened_ = open_default_device(self);
    audio->found_.store(true, std::memory_order_release);
    return 0;
}

bool SdlAudio::begin_open() {
    if (state_ != OpenState::closed) {
        return true;
    }
    quiet_alsa();
    state_ = OpenState::opening;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread
    // (its error text) only for threads it made itself.
    opener_ = SDL_CreateThread(&SdlAudio::opener_main, "gm-audio-open", this);
    if (opener_ != nullptr) {
        return true;
    }
    opened_ = open_default_device(this);
    found_.store(true, std::memory_order_release);
    return false;
}

SdlAudio::OpenState SdlAudio::poll_open(bool wait, bool start) {
    if (state_ != OpenState::opening) {
        return state_;
    }
    if (!wait && !found_.load(std::memory_order_acquire)) {
        return state_;
    }
    if (opener_) {
        SDL_WaitThread(opener_, nullptr);  // done, or about to be
        opener_ = nullptr;
    }
    take_over(start);
    return state_;
}

void SdlAudio::take_over(bool start) {
    Opened r = std::move(opened_);
    found_.store(false, std::memory_order_relaxed);
    subsystem_ = r.subsystem;
    if (r.device == 0) {
        open_error_ = r.error;
        state_ = OpenState::failed;
        return;
    }
    // Voices started before now were stepped for the rate asked for; the
    // mixer re-steps them for the one the device gave.
    mixer_.set_sample_rate(r.rate);
    device_ = r.device;
    state_ = OpenState::open;
    if (start) {
        SDL_PauseAudioDevice(device_, 0);
    }
}

bool SdlAudio::open_device(std::string& error) {
    begin_open();
    if (poll_open(true) == OpenState::open) {
        return true;
    }
    error = open_error_;
    return false;
}

void SdlAudio::lock() const {
    if (device_) {
        SDL_LockAudioDevice(device_);
    }
}
void SdlAudio::unlock() const {
    if (device_) {
        SDL_UnlockAudioDevice(device_);
    }
}

void SdlAudio::play_one_shot(const AudioClip& clip, float volume, const GameObject& /*source*/) {
    ++played_;
    std::shared_ptr<const std::vector<float>> finished;  // freed outside the lock
    lock();
    finished = mixer_.play(clip, volume * effects_gain);
    unlock();
}

int SdlAudio::start_loop(const AudioClipPtr& clip, float volume, float pitch) {
    lock();
    const int id = mixer_.start_loop(clip, volume, pitch);
    unlock();
    return id;
}

void SdlAudio::set_loop(int id, float volume, float pitch) {
    lock();
    mixer_.set_loop(id, volume, pitch);
    unlock();
}

void SdlAudio::stop_loop(int id) {
    AudioClipPtr finished;  // freed outside the lock
    lock();
    finished = mixer_.stop_loop(id);
    unlock();
}

void SdlAudio::set_master_volume(float volume) {
    lock();
    mixer_.set_master_volume(volume);
    unlock();
}

void SdlAudio::set_loops_held(bool held) {
    lock();
    mixer_.set_loops_held(held);
    unlock();
}

float SdlAudio::master_volume() const {
    lock();
    const float v = mixer_.master_volume();
    unlock();
    return v;
}

void SdlAudio::mix(float* out, int frames) {
    mixer_.mix(out, frames);
}

int SdlAudio::voices_playing() const {
    lock();
    const int n = mixer_.voices_playing();
    unlock();
    return n;
}

int SdlAudio::loops_playing() const {
    lock();
    const int n = mixer_.loops_playing();
    unlock();
    return n;
}

bool SdlAudio::loop_playing(int id) const {
    lock();
    const bool playing = mixer_.loop_playing(id);
    unlock();
    return playing;
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(k_channels * sizeof(float));
    audio->mix(reinterpret_cast<float*>(stream), frames);
    audio->frames_mixed_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace engine
