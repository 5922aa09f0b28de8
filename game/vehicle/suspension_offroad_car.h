#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/vehicle/offroadwheel.h"
#include "game/vehicle/other_offroad_elements.h"

namespace engine::reflect {
template <class T>
class ClassBuilder;
}

namespace game {

// Makes the visible mechanics of a four- or six-wheeled vehicle follow its
// physics wheels: every physics step it reads the wheel colliders and poses
// knuckles, joints, arms, absorbers, springs, drive shafts, axles, tie rods
// and the steering from them. It also owns the rig's geometry (track width,
// wheel size, axle offsets, centre height, absorber and steering-wheel
// offsets), applied by moving rig parts and the wheel colliders themselves,
// from a tuning panel while playing or from Validate(). It applies no forces.
//
// Wheel order: 0 front left, 1 front right, 2 rear left, 3 rear right, and
// with six wheels 4 rear-rear left, 5 rear-rear right.
class SuspensionOffroadCar : public engine::Behaviour {
  public:
    // The spring model's length at a scale of 1, less the 0.1 its ends
    // leave free at the absorber's mounts.
    static constexpr float k_spring_rest_length = 0.4953054f;
    static constexpr float k_spring_end_gap = 0.1f;
    static constexpr float k_collider_radius_share =
        0.4f;  // collider radius per unit of WheelsRadius
    // rpm to degrees per 0.02 s step, as the rig has always shown it (a
    // little under the true 6 degrees per second per rpm).
    static constexpr float k_rpm_per_step_degree = 9.3f;

    std::vector<OffroadWheel> Wheels;
    OtherOffroadElements otherElements;
    engine::Ref<engine::GameObject> CarBody;  // optional; the panel shows or hides it
    float SteeringAngleMultiplier = 0.0f;     // steering-wheel degrees per degree of wheel steer
    float SuspensionWidth = 0.0f;
    float WheelsRadius = 0.0f;
    float WheelsWidth = 0.0f;
    float FrontAxleOffset = 0.0f;
    float RearAxlesOffset = 0.0f;
    float RearRearAxlesOffset = 0.0f;
    float CenterHeight = 0.0f;
    float AbsorbersOffset = 0.0f;
    float SteeringWheelOffset_X = 0.0f;
    float SteeringWheelOffset_Y = 0.0f;
    float SteeringWheelOffset_Z = 0.0f;
    float SteeringSpeed = 0.0f;  // degrees per second the shown steering follows the wheels
    bool ShowGUI = false;
    // When true, AngularVelocity comes from outside the rig.
    bool EVPConnected = false;

    // The physics-step pose.
    void fixed_update() override;
    // The tuning panel, while ShowGUI is true.
    void on_gui() override;

    // What an authoring tool runs when the rig is loaded or edited: reports
    // every required part that is missing (also to the log, as errors), then
    // applies the geometry whose values changed since the last run and poses
    // the rig at rest. Never runs by itself during play.
    std::vector<std::string> Validate();

    float smoothed_steering_angle() const { return SmoothedSteeringAngle; }
    // The last applied geometry, as Validate() keeps it; for tests and tools.
    void remember_applied_geometry();

    // Registers the fields, the private ones too, for scripts and the inspector.
    static void describe(engine::reflect::ClassBuilder<SuspensionOffroadCar>& r);

    // The geometry steps, public for the tuning tools.
    void DoSuspensionWidth();
    void DoWheelsRadiusWidth();
    void DoCenterHeight();
    void DoSteeringWheelOffset();

  private:
    void CalculateRotationSpeed(OffroadWheel& wheel);
    void DoSteeringJoints(OffroadWheel& wheel);
    void DoAbsorbers(OffroadWheel& wheel);
    void DoArms(OffroadWheel& wheel);
    void DoSprings(OffroadWheel& wheel);
    void DoCardans(bool playing);
    void DoSteeringWheel();
    void DoTieRods();
    void DoSteering();
    void DoAxles();

    float _suspensionWidth = 0.0f;
    float _wheelsRadius = 0.0f;
    float _wheelsWidth = 0.0f;
    float _frontAxleOffset = 0.0f;
    float _rearAxlesOffset = 0.0f;
    float _rearRearAxlesOffset = 0.0f;
    float _centerHeight = 0.0f;
    float _absorbersOffset = 0.0f;
    float _steeringWheelOffset_X = 0.0f;
    float _steeringWheelOffset_Y = 0.0f;
    float _steeringWheelOffset_Z = 0.0f;
    float SmoothedSteeringAngle = 0.0f;
};

}  // namespace game
