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
    rate_ = have.freq;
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
    if (clip.samples.empty() || clip.sample_rate <= 0 || volume <= 0.0f) {
        return;
    }
    auto samples = std::make_shared<const std::vector<float>>(clip.samples);
    std::shared_ptr<const std::vector<float>> finished;  // freed outside the lock
    lock();
    // A free voice, or else the one nearest its end: a new click matters more.
    Voice* slot = nullptr;
    double best = -1.0;
    for (Voice& v : voices_) {
        if (!v.playing) {
            slot = &v;
            break;
        }
        const double done = v.position / static_cast<double>(v.samples->size());
        if (done > best) {
            best = done;
            slot = &v;
        }
    }
    finished = std::move(slot->samples);
    slot->samples = std::move(samples);
    slot->position = 0.0;
    slot->step = static_cast<double>(clip.sample_rate) / static_cast<double>(rate_);
    slot->volume = std::min(volume, 4.0f);
    slot->playing = true;
    unlock();
}

void SdlAudio::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * k_channels * sizeof(float));
    for (Voice& v : voices_) {
        if (!v.playing) {
            continue;
        }
        const std::vector<float>& s = *v.samples;
        const double last = static_cast<double>(s.size() - 1);
        for (int f = 0; f < frames; ++f) {
            if (v.position > last) {
                v.playing = false;  // its samples are freed by the next play, not here
                break;
            }
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
            const float value = (s[i] + (next - s[i]) * frac) * v.volume;
            for (int c = 0; c < k_channels; ++c) {
                out[f * k_channels + c] += value;
            }
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames * k_channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

int SdlAudio::voices_playing() const {
    lock();
    int n = 0;
    for (const Voice& v : voices_) {
        n += v.playing ? 1 : 0;
    }
    unlock();
    return n;
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mix(reinterpret_cast<float*>(stream),
               bytes / static_cast<int>(k_channels * sizeof(float)));
}

}  // namespace engine
