#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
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

    // The physics-step pose. Where nothing draws the world (headless), only
    // what the step itself carries forward is done each step (the shown
    // steering, the wheels' poses and spin, the spinning parts); the rest
    // of the pose waits until something looks (refresh_view()) and is then
    // replayed from the recorded steps, so it reads the same.
    static constexpr engine::FramePhase frame_phases() {
        return engine::FramePhase::fixed_update | engine::FramePhase::gui;
    }
    void fixed_update() override;
    void refresh_view() override;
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
    // The most wheels a deferred pose records; a rig with more poses every step.
    static constexpr std::size_t k_recorded_wheels = 6;
    // The most objects of the rig's own chain (its object, its parent, ...)
    // a deferred pose records; a rig deeper in the hierarchy poses every step.
    static constexpr std::size_t k_recorded_levels = 4;
    // Steps replayed when a deferred pose is brought up to date. A pose
    // reads a few parts the step before left (the steering pivot, the
    // axles, the knuckles), so replaying this many of the last steps leaves
    // the parts exactly as posing every step would have.
    static constexpr std::size_t k_replayed_steps = 4;
    static constexpr std::size_t k_spun_flanges = 6;

    // What one step's pose reads that changes from step to step.
    struct StepInputs {
        // The rig's object and each parent above it, nearest first, locally:
        // together the world pose the step's parts were posed in, whichever
        // of them moves (the vehicle's body, a turntable under it).
        std::array<glm::vec3, k_recorded_levels> chain_positions{};
        std::array<glm::quat, k_recorded_levels> chain_rotations{};
        float steering = 0.0f;
        std::array<glm::vec3, k_recorded_wheels> wheel_positions{};
        // Each wheel's two spinning joints, after the step's spin.
        std::array<glm::quat, 2 * k_recorded_wheels> joints{};
        // The shafts' flanges as the step's pose found them (they spin after it).
        std::array<glm::quat, k_spun_flanges> flanges{};
    };

    void spin_flanges(float degrees);
    std::array<engine::Transform*, k_spun_flanges> spun_flanges() const;
    // Whether the rig's chain of objects fits in a record.
    bool chain_recordable() const;
    void record(StepInputs& in) const;
    void restore(const StepInputs& in);
    // What a step carries to the next for one wheel: its collider's pose,
    // its spin and its steering joints.
    void carry_wheel(OffroadWheel& wheel);
    // The wheel's picture-only parts: absorber, arms, spring, knuckle.
    void pose_wheel(OffroadWheel& wheel);
    // The steering wheel, tie rods, steering and axles, after the wheels.
    void pose_linkage();
    // The pose of one step from what it reads, the spinning aside.
    void pose_parts();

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

    std::array<StepInputs, k_replayed_steps> recorded_{};
    std::size_t recorded_count_ = 0;  // steps recorded since the last refresh (capped)
    std::size_t recorded_next_ = 0;   // ring slot of the next step
    bool view_pending_ = false;
    StepInputs latest_{};  // scratch for refresh_view, kept to avoid a large stack frame
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<SuspensionOffroadCar>& r);

}  // namespace game
