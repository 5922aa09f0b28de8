#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// The recorded run of a level: the vehicle's pose sampled at a fixed rate
// from the start, as a ghost replays it. Kept in a file of its own beside
// the save ("Level7.ghost"), in a small versioned binary form:
//
//   "GMGHOST\0"                 8 bytes, the mark of a ghost file
//   version                     u32 (k_version)
//   sample interval             u32 milliseconds
//   run time                    i32 milliseconds
//   vehicle                     u32 (1 to 7, the garage's numbering)
//   level name length, name     u16, bytes ("Level7")
//   sample count                u32
//   samples                     position 3 x f32, rotation 4 x i16 (x y z w, x 32767)
//   checksum                    u32 FNV-1a of every byte before it
//
// all little-endian. 20 bytes a sample: two minutes at ten samples a second
// are about 24 KB.
class GhostTrack {
  public:
    static constexpr std::uint32_t k_version = 1;
    static constexpr float k_sample_interval = 0.1f;  // seconds
    // No level runs an hour; anything longer is not a file of ours.
    static constexpr std::uint32_t k_max_samples = 36000;

    struct Sample {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::string level;  // the level template's name, "Level7" or "Levelsnow3"
    int vehicle = 1;
    int time_ms = 0;
    std::vector<Sample> samples;

    // "Level7.ghost".
    static std::string file_name(std::string_view level);

    std::string encode() const;
    // The track in `bytes`, or nullopt with the reason in *why: not a ghost
    // file, another version, cut short, damaged (checksum), or a value no
    // recorder writes (a position that is not finite, a sample count beyond
    // the limit). `expected_level` non-empty refuses another level's track.
    static std::optional<GhostTrack> decode(std::string_view bytes, std::string_view expected_level,
                                            std::string* why);

    // The pose `seconds` after the start, between the two samples around it;
    // the last sample from the end of the track on. Requires samples.
    Sample pose_at(float seconds) const;
    // Seconds from the first sample to the last.
    float duration() const;
};

}  // namespace game
