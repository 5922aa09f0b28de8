#include "engine/audio/audio_source.h"

#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"

namespace engine {

void AudioSource::play_one_shot(const AudioClipPtr& one_shot, float volume_scale) {
    if (!is_active_and_enabled()) {
        return;  // a hidden object's source is silent
    }
    // Counted even without a clip: the call is what the game did, and a
    // missing clip is content, not a reason to hide the call from tests.
    ++one_shots_;
    if (!one_shot) {
        return;
    }
    if (AudioBackend* backend = services().audio) {
        backend->play_one_shot(one_shot, volume * volume_scale, game_object());
    }
}

}  // namespace engine
