#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

// An object's voice. One-shots overlap freely; the count lets tests and the
// scenario runner see that a screen played its click.
class AudioSource : public Behaviour {
  public:
    AudioClipPtr clip;
    float volume = 1.0f;

    void play_one_shot(const AudioClipPtr& one_shot, float volume_scale = 1.0f);
    void play() { play_one_shot(clip); }
    int one_shots_played() const { return one_shots_; }

  private:
    int one_shots_ = 0;
};

}  // namespace engine
