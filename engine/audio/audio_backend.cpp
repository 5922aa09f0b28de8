#include "engine/audio/audio_backend.h"

#include "engine/core/game_object.h"

namespace engine {

void RecordingAudio::play_one_shot(const AudioClip& clip, float volume, const GameObject& source) {
    played_.push_back(Played{clip.name, source.name(), volume});
}

}  // namespace engine
