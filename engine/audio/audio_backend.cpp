/*
 * Feeds a Mixer and logs each one-shot; sound advances only when render() asks for frames.
 */
#include "engine/audio/audio_backend.h"

#include "engine/core/game_object.h"

namespace engine {

void RecordingAudio::play_one_shot(const AudioClip& clip, float volume, const GameObject& source) {
    // The logged volume already includes effects_gain: 0.5 at a gain of 0.5 is stored as 0.25. A
    // silent one-shot is still logged, though the mixer starts no voice for it.
    played_.push_back(Played{clip.name, source.name(), volume * effects_gain});
    mixer_.play(clip, volume * effects_gain);
}

int RecordingAudio::start_loop(const AudioClipPtr& clip, float volume, float pitch) {
    return mixer_.start_loop(clip, volume, pitch);
}

void RecordingAudio::set_loop(int id, float volume, float pitch) {
    mixer_.set_loop(id, volume, pitch);
}

void RecordingAudio::stop_loop(int id) {
    mixer_.stop_loop(id);
}

std::vector<float> RecordingAudio::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames > 0 ? frames : 0) * Mixer::k_channels);
    mixer_.mix(out.data(), frames > 0 ? frames : 0);
    return out;
}

}  // namespace engine
