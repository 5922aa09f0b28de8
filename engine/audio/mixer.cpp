/*
 * Mixes a fixed set of one-shot voices and loop slots into stereo frames. The play() and
 * start_loop() calls fill slots, set_loop() only moves targets, and mix() advances every position,
 * glides loops toward their targets and ends voices that run out. Sample memory is handed back to
 * the caller when a slot is reused or a loop stopped, so mix() itself frees nothing.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

std::shared_ptr<const std::vector<float>> Mixer::play(const AudioClip& clip, float volume) {
    // Written as a negated test so that a NaN volume is refused too.
    if (clip.samples.empty() || clip.sample_rate <= 0 || !(volume > 0.0f)) {
        return nullptr;
    }
    return start_voice(std::make_shared<const std::vector<float>>(clip.samples), clip.sample_rate,
                       volume);
}

std::shared_ptr<const std::vector<float>> Mixer::play(const AudioClipPtr& clip, float volume) {
    if (!clip || clip->samples.empty() || clip->sample_rate <= 0 || !(volume > 0.0f)) {
        return nullptr;
    }
    // Shares the clip's ownership and points at its samples.
    return start_voice(std::shared_ptr<const std::vector<float>>(clip, &clip->samples),
                       clip->sample_rate, volume);
}

std::shared_ptr<const std::vector<float>> Mixer::start_voice(
    std::shared_ptr<const std::vector<float>> samples, int sample_rate, float volume) {
    // A free voice, or else the one nearest its end: a new sound matters more.
    Voice* slot = nullptr;
    // Below any real progress, so even a voice still at position 0 can be picked and slot is never
    // null.
    double best = -1.0;
    for (Voice& v : voices_) {
        if (!v.playing) {
            slot = &v;
            break;
        }
        // Progress is a share of the clip, not time left: 9000 of 10000 samples (0.9) is replaced
        // before 300 of 400 (0.75).
        const double done = v.position / static_cast<double>(v.samples->size());
        if (done > best) {
            best = done;
            slot = &v;
        }
    }
    // A free slot may still hold the samples of a voice that ended in mix(), so these too go back
    // to the caller.
    auto finished = std::move(slot->samples);
    slot->samples = std::move(samples);
    slot->position = 0.0;
    // Source samples per output frame: a 44100 Hz clip at a 48000 Hz output steps 0.91875.
    slot->step = static_cast<double>(sample_rate) / static_cast<double>(rate_);
    slot->volume = std::min(volume, 4.0f);
    slot->playing = true;
    return finished;
}

void Mixer::set_sample_rate(int rate) {
    if (rate <= 0 || rate == rate_) {
        return;
    }
    for (Voice& v : voices_) {
        // A step of 0.91875 at 48000 becomes 1.0 at 44100. Loops need no such change, since mix()
        // works out their base step on each call.
        v.step = v.step * static_cast<double>(rate_) / static_cast<double>(rate);
    }
    rate_ = rate;
}

int Mixer::start_loop(const AudioClipPtr& clip, float volume, float pitch) {
    if (!clip || clip->samples.size() < 2 || clip->sample_rate <= 0) {
        return -1;
    }
    for (int i = 0; i < k_loops; ++i) {
        Loop& l = loops_[static_cast<std::size_t>(i)];
        if (!l.playing) {
            l.clip = clip;
            l.position = 0.0;
            l.target_volume = std::clamp(volume, 0.0f, 4.0f);
            // Starts at the target, so a new loop is heard at full volume without gliding up from
            // silence.
            l.volume = l.target_volume;
            l.target_pitch = std::clamp(pitch, 0.0f, k_max_pitch);
            l.pitch = l.target_pitch;
            l.playing = true;
            return i;
        }
    }
    return -1;
}

void Mixer::set_loop(int id, float volume, float pitch) {
    if (id < 0 || id >= k_loops) {
        return;
    }
    Loop& l = loops_[static_cast<std::size_t>(id)];
    // NaN from a broken caller must not poison the mix.
    l.target_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 4.0f) : 0.0f;
    l.target_pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, k_max_pitch) : 1.0f;
}

AudioClipPtr Mixer::stop_loop(int id) {
    if (id < 0 || id >= k_loops) {
        return nullptr;
    }
    Loop& l = loops_[static_cast<std::size_t>(id)];
    l.playing = false;
    // Leaves the slot's clip null, which is fine only because playing is already false and mix()
    // skips it. The loop is cut at once, with no glide.
    return std::move(l.clip);
}

bool Mixer::loop_playing(int id) const {
    return id >= 0 && id < k_loops && loops_[static_cast<std::size_t>(id)].playing;
}

void Mixer::set_master_volume(float v) {
    master_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : master_;
}

void Mixer::mix(float* out, int frames) {
    // Voices and loops add to the buffer, so it must start at zero. It needs room for frames *
    // k_channels floats, and frames must not be negative.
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
            // On the last sample frac is 0, so the 0.0f adds nothing and only keeps the index in
            // range.
            const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
            const float value = (s[i] + (next - s[i]) * frac) * v.volume;
            for (int c = 0; c < k_channels; ++c) {
                out[f * k_channels + c] += value;
            }
            v.position += v.step;
        }
    }
    // The share of the remaining gap closed per frame: at 48000 Hz about 1/1440, so 1440 frames
    // (0.03 s) cover some 63% of a change.
    const float glide = 1.0f - std::exp(-1.0f / (k_glide_seconds * static_cast<float>(rate_)));
    for (Loop& l : loops_) {
        if (!l.playing) {
            continue;
        }
        const std::vector<float>& s = l.clip->samples;
        const double size = static_cast<double>(s.size());
        const double base = static_cast<double>(l.clip->sample_rate) / static_cast<double>(rate_);
        // The target is kept while loops are held, and their positions run on, so release glides
        // back to the latest setting.
        const float goal = loops_held_ ? 0.0f : l.target_volume;
        for (int f = 0; f < frames; ++f) {
            l.volume += (goal - l.volume) * glide;
            l.pitch += (l.target_pitch - l.pitch) * glide;
            const auto i = static_cast<std::size_t>(l.position);
            const float frac = static_cast<float>(l.position - static_cast<double>(i));
            const float next = s[i + 1 < s.size() ? i + 1 : 0];  // the loop joins its start
            const float value = (s[i] + (next - s[i]) * frac) * l.volume;
            for (int c = 0; c < k_channels; ++c) {
                out[f * k_channels + c] += value;
            }
            l.position += base * static_cast<double>(l.pitch);
            if (l.position >= size) {
                // One step can pass a short loop several times: 2 samples at pitch 8 go from 1.5
                // to 8.85, which wraps to 0.85, where subtracting the size once would leave 6.85,
                // out of range.
                l.position = std::fmod(l.position, size);
            }
        }
    }
    for (int i = 0; i < frames * k_channels; ++i) {
        // Clipped after the master volume, so a sum of 1.5 at master 0.5 comes out as a clean
        // 0.75.
        out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
    }
}

int Mixer::voices_playing() const {
    int n = 0;
    for (const Voice& v : voices_) {
        n += v.playing ? 1 : 0;
    }
    return n;
}

int Mixer::loops_playing() const {
    int n = 0;
    for (const Loop& l : loops_) {
        n += l.playing ? 1 : 0;
    }
    return n;
}

}  // namespace engine
