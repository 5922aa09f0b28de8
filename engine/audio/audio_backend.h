#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

class GameObject;

// Where one-shots go: the window's mixer, or a recorder when headless.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play_one_shot(const AudioClip& clip, float volume, const GameObject& source) = 0;
};

// Keeps nothing but a count; the headless default.
class SilentAudio final : public AudioBackend {
  public:
    void play_one_shot(const AudioClip&, float, const GameObject&) override { ++played; }
    int played = 0;
};

}  // namespace engine
