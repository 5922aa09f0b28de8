#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono PCM samples in [-1, 1]. Clips are shared assets: components hold
// them by shared pointer, so a clip lives as long as anything can play it.
struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<float> samples;

    float length_seconds() const {
        return sample_rate > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(sample_rate)
                   : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
