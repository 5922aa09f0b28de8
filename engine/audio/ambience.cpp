/*
 * Keeps one background loop matched to the first active Environment in the world. render() picks a
 * bed name at intervals and switch_to() acts only when the name differs, so an unchanged scene
 * leaves its loop running undisturbed.
 */
#include "engine/audio/ambience.h"

#include <cstring>

#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/world.h"
#include "engine/render/environment.h"

namespace engine {

Ambience::~Ambience() {
    switch_to("");
}

void Ambience::switch_to(const char* bed) {
    if (std::strcmp(bed, bed_) == 0) {
        return;
    }
    AudioBackend* audio = services().audio;
    if (audio && loop_ >= 0) {
        audio->stop_loop(loop_);
    }
    loop_ = -1;
    // Keeps the pointer, not a copy, so callers must pass text that outlives this object, such as
    // a literal.
    bed_ = bed;
    if (audio && bed[0] != '\0') {
        loop_ = audio->start_loop(synth_clip(bed), k_volume, 1.0f);
    }
}

void Ambience::render() {
    // The countdown starts at 0, so the first call looks at once; after that 14 calls return early
    // and the 15th looks.
    if (--countdown_ > 0) {
        return;
    }
    countdown_ = k_frames_between_looks;
    const char* bed = "";
    if (const World* w = services().world) {
        for (Behaviour* b : w->behaviours()) {
            const auto* env = dynamic_cast<const Environment*>(b);
            if (env && env->is_active_and_enabled()) {
                bed = env->snowfall ? "SnowBed" : (env->moon || env->stars) ? "NightWind" : "";
                break;
            }
        }
    }
    switch_to(bed);
}

}  // namespace engine
