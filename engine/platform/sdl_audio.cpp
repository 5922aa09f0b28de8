#include "engine/platform/sdl_audio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include "engine/log/log.h"

namespace engine {

namespace {

// Sound libraries under SDL (ALSA above all) print their own complaints
// straight onto stderr when there is no sound card; the game says it once,
// in its own words. stderr is pointed at /dev/null while the device is
// looked for, and put back after.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::~SdlAudio() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::open_device(std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = k_channels;
    want.samples = 512;  // about 10 ms: a click follows the press closely
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.set_sample_rate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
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
    finished = mixer_.play(clip, volume);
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

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mix(reinterpret_cast<float*>(stream),
               bytes / static_cast<int>(k_channels * sizeof(float)));
}

}  // namespace engine
