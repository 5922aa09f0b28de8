#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class GameObject;

// Where one-shots go: the window's mixer, or a recorder when headless.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) = 0;
};

// The headless default: plays nothing, remembers what would have played.
class RecordingAudio final : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        std::string object;
        float volume;
    };
    void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) override;
    const std::vector<Played>& played() const { return played_; }

  private:
    std::vector<Played> played_;
};

}  // namespace engine
