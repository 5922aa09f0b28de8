#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class MeshRenderer;
class World;

// On a camera: fades what stands between it and its target, so the player
// always sees the vehicle however the camera is placed (a ramp's wall, a
// banner, a tree). Each frame, after the camera has moved, the lines from
// the camera to the target's middle and to its roof are tested against the
// box that bounds each drawn mesh (solid or not: a banner without a
// collider hides as well as a wall); those in the way fade to
// `faded_alpha`, and fade back in once clear. The target is `target`, or
// while that is unset the active object carrying a PlayerAvatar (which the
// game puts on the player's vehicle). The vehicle's own
// meshes and the ground (heightfields and planes) never fade. It changes
// only MeshRenderer::fade, never the camera's position.
class OcclusionFade : public Behaviour {
  public:
    Ref<Transform> target;
    float faded_alpha = 0.25f;
    float fade_per_second = 6.0f;  // how fast a mesh fades out and back, in alpha per second
    float roof_height = 1.2f;      // metres above the target's origin, for the second line
    float clearance = 0.15f;       // metres round the lines that count as in the way
    float stop_short = 1.5f;       // metres before the target the lines end

    static constexpr FramePhase frame_phases() { return FramePhase::late_update; }
    void late_update() override;
    void on_disable() override;

    // The meshes faded now or fading back.
    int faded_count() const { return static_cast<int>(faded_.size()); }

    // Gives each camera on an object with this tag (the game names its
    // chase cameras' tag) an OcclusionFade, so every scene's chase camera
    // has one without its builder asking. Returns how many it added.
    static int attach_to_cameras_tagged(World& world, std::string_view tag);

  private:
    Transform* find_target();

    std::vector<Ref<MeshRenderer>> faded_;
    std::vector<MeshRenderer*> blocking_;  // reused every frame
};

}  // namespace engine
