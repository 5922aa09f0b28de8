#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

// Drives a figure's limbs from named float parameters that behaviours
// write (a walker writes its walking speed). The only motion it knows is a
// procedural walk cycle: each limb swings about its own axis, in phase or
// against the others, at a rate that follows the speed parameter, so the feet
// keep pace with the ground; a negative speed runs the cycle backwards and
// zero lets the limbs settle back to their rest pose.
class AnimationController final : public Behaviour {
  public:
    struct Limb {
        Ref<Transform> bone;
        glm::vec3 axis{1.0f, 0.0f, 0.0f};        // local swing axis
        float amplitude = 30.0f;                 // degrees either way at full stride
        float phase = 0.0f;                      // share of a cycle, 0.5 swings opposite
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation at rest
    };

    // The parameter whose value is the walking speed, world units per second.
    std::string speed_parameter = "Speed";
    float cycles_per_unit = 0.35f;   // stride cycles per world unit walked
    float full_stride_speed = 3.0f;  // at and above this speed the swing is at full amplitude
    float settle_rate = 8.0f;        // per second, how fast a stopped figure comes to rest

    // Adds a limb whose current local rotation is its rest pose.
    void add_limb(Transform& bone, glm::vec3 axis, float amplitude, float phase);
    const std::vector<Limb>& limbs() const { return limbs_; }

    // Unknown names read 0; the first write of a name adds it (set-up time,
    // so a running figure allocates nothing).
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // Where the walk cycle is, in cycles (only its fraction matters).
    float cycle() const { return cycle_; }

    static constexpr FramePhase frame_phases() { return FramePhase::update; }
    void update() override;

  private:
    struct Parameter {
        std::string name;
        float value;
    };
    std::vector<Parameter> parameters_;
    std::vector<Limb> limbs_;
    float cycle_ = 0.0f;
    float swing_ = 0.0f;  // 0 at rest ... 1 at full stride, eased
};

}  // namespace engine
