#pragma once

#include <vector>

#include "engine/core/attachment.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"

namespace game {

class OffroadCarController;

// What lies between the player's hands and the drive controller, and the
// part of the body model a raycast vehicle lacks. The drive controller's
// rules stay as they are: this shapes the "Horizontal" axis it is given and
// steadies the body it drives. Sits on the vehicle's root next to the drive
// controller; every number comes from the vehicle's data file.
//
// Steering: an input source polled after the keyboard, controller and touch
// layers (attached when the vehicle shows, after them). It shapes the share
// of "Horizontal" the steering keys gave (the keyboard layer's own axis,
// touch_controls::TouchControls::k_key_steering_axis); a stick, the touch
// pad or a script's axis reach the drive as they are, since a hand on them
// already steers by degree. A held key turns less the faster the vehicle
// goes: at MaxSpeed full lock is SteerAtTopSpeed of the controller's
// SteeringAngle, as a driver turns the wheel less at speed. The keys' share
// moves toward that at SteerRate per second and, once the key is let go,
// back to the centre at the faster CentreRate, so a released key
// straightens the wheels at once. A pilot polled after this one (the
// autopilot) still has the last word.
//
// Body, every physics step while at least two wheels touch the ground:
// - yaw damping: a yaw rate beyond what the steering asks for (a slide
//   turning into a spin) decays at YawDamping per second; a vehicle turning
//   less than asked (pushing on) is left alone, so nothing steers for the
//   player;
// - roll damping: rolling about the vehicle's length decays at RollDamping
//   per second, the work anti-roll bars do;
// - snow: the tyres' grip is the data file's times SnowGrip while OnSnow.
// In the air none of it acts: a jump lands as it flies.
class VehicleHandling : public engine::Behaviour, public engine::InputSource {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::fixed_update; }
    float SteerAtTopSpeed = 0.35f;  // share of full lock at MaxSpeed (0 ... 1)
    float SteerRate = 5.0f;         // steering (-1 ... 1) per second toward more lock
    float CentreRate = 10.0f;       // per second toward the centre
    float YawDamping = 4.0f;        // per second, on the yaw rate beyond the steering's
    float RollDamping = 3.0f;       // per second, on the rate of roll
    float SnowGrip = 0.7f;          // share of the tyres' grip left on snow
    bool OnSnow = false;            // set by the level when its course is snow

    float Steering = 0.0f;  // the "Horizontal" axis handed on this frame

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void fixed_update() override;

    // engine::InputSource: the frame's input phase.
    void poll(engine::Input& input) override;

    // The steering for a raw axis `raw` at `speed` metres per second after
    // `dt` seconds, from `current`: the rule poll() applies.
    float shape(float current, float raw, float speed, float dt) const;

  private:
    // The object's drive controller, as get_component finds it: the one
    // found is kept while it lives (a component added later comes after
    // it, so it stays the first), not looked up by type twice a frame.
    OffroadCarController* drive() const;

    mutable engine::Ref<OffroadCarController> drive_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Attachment input_source_;
    std::vector<float> dirt_grip_;  // each wheel's grip as built
    float wheelbase_ = 2.8f;        // metres from the steering axle to the rear
    float keys_ = 0.0f;             // the keys' share as shaped
    float keys_read_ = 0.0f;        // and as the keyboard layer gave it last frame
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<VehicleHandling>& r);

}  // namespace game
