#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Rigidbody;
class WheelCollider;

// A vehicle's voice, on the object with its Rigidbody: an engine whose
// pitch follows the wheels' rpm and rises with the throttle, tyres that
// scrub when they slide sideways or spin, gravel under rolling tyres, and a
// thud on a hard hit. It reads the wheel colliders below its object and
// needs no code in the drive controller. Everything is synthesised (see
// synth_clips.h). While the game is paused (time scale 0) it is silent.
class VehicleSound : public Behaviour {
  public:
    // The engine: rpm at rest, and where the wheels' rpm takes it.
    float idle_rpm = 900.0f;
    float max_rpm = 5200.0f;
    // Wheel rpm at which the engine reaches max_rpm in one long gear, and how
    // far full throttle revs it above what the wheels ask.
    float wheel_rpm_at_max = 900.0f;
    float throttle_rpm = 1400.0f;
    // Engine rpm that plays the idle clip at its own pitch.
    float clip_rpm = 900.0f;
    // How fast the engine's rpm follows its target, per second.
    float rev_rate = 4.0f;
    float engine_volume = 0.35f;
    float tyre_volume = 0.5f;
    float gravel_volume = 0.25f;
    // Sideways or spin speed (m/s) at which the tyres are at full scrub.
    float skid_full_speed = 6.0f;
    // Closing speed (m/s) below which a contact is no hit, and at which it is the loudest.
    float impact_min_speed = 2.5f;
    float impact_full_speed = 12.0f;

    void on_enable() override;
    void start() override;
    void on_disable() override;
    static constexpr FramePhase frame_phases() { return FramePhase::update; }
    void update() override;
    void on_collision_enter(const Collision& collision) override;

    float engine_rpm() const { return engine_rpm_; }
    float engine_pitch() const { return clip_rpm > 0.0f ? engine_rpm_ / clip_rpm : 1.0f; }
    float throttle() const { return throttle_; }
    float skid() const { return skid_; }
    int impacts() const { return impacts_; }

  private:
    void find_wheels();
    void stop_loops();

    std::vector<Ref<WheelCollider>> wheels_;
    Ref<Rigidbody> body_;
    AudioClipPtr engine_clip_;
    AudioClipPtr skid_clip_;
    AudioClipPtr gravel_clip_;
    AudioClipPtr impact_clip_;
    int engine_loop_ = -1;
    int skid_loop_ = -1;
    int gravel_loop_ = -1;
    float engine_rpm_ = 0.0f;
    float throttle_ = 0.0f;
    float skid_ = 0.0f;
    float max_torque_seen_ = 1.0f;
    int impacts_ = 0;
};

}  // namespace engine
