#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/frame/engine_system.h"

namespace engine {

// The bed of sound under a scene, chosen by how the scene's Environment
// looks, so each mode sounds as it looks without code of its own: falling
// snow plays "SnowBed", a night sky (moon or stars) "NightWind", a clear day
// nothing. The window attaches it; it looks at the scene a few times a
// second and glides between beds.
class Ambience final : public EngineSystem {
  public:
    static constexpr float k_volume = 0.35f;
    static constexpr int k_frames_between_looks = 15;

    ~Ambience() override;
    void render() override;
    // The bed playing now: "SnowBed", "NightWind" or "" for none.
    const char* bed() const { return bed_; }

  private:
    void switch_to(const char* bed);

    const char* bed_ = "";
    int loop_ = -1;
    int countdown_ = 0;
};

}  // namespace engine
