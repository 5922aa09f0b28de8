#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
#include "game/vehicle/cam_type.h"

namespace engine::reflect {
template <class T>
class ClassBuilder;
}

namespace game {

// An orbit camera for showcases: drag with the second pointer button held to
// circle the target, scroll to zoom, let it circle by itself, or jump to one
// of three fixed viewpoints that look at the target. The public operations
// are for on-screen buttons.
class OffroadCameraController : public engine::Behaviour {
  public:
    static constexpr int k_drag_key = 324;            // the second pointer button
    static constexpr float k_min_pitch = 0.0f;        // degrees: level with the target
    static constexpr float k_max_pitch = 70.0f;       // degrees above it
    static constexpr float k_distance_follow = 7.0f;  // per second, the zoom's smoothing
    static constexpr float k_turn_follow = 6.0f;      // per second, the orbit's smoothing

    CamType camType = CamType::Free;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> Point1;
    engine::Ref<engine::Transform> Point2;
    engine::Ref<engine::Transform> Point3;
    float MouseSpeed = 4.0f;        // degrees of orbit per unit of drag
    float MouseScrollSpeed = 2.0f;  // distance per unit of zoom
    static constexpr float k_default_min_distance = 3.0f;
    static constexpr float k_default_max_distance = 5.0f;

    // Nearest and farthest orbit distance. At start a MinDistance above
    // MaxDistance is refused with an error line, and both take the defaults.
    float MinDistance = k_default_min_distance;
    float MaxDistance = k_default_max_distance;
    float RotatingSpeed = 10.0f;  // degrees per second when circling by itself

    void SetFreeCamera();
    void SetRotatingCamera();
    void SetPoint1Camera();
    void SetPoint2Camera();
    void SetPoint3Camera();
    // Steps through Point1, Point2, Point3 press by press, then does nothing.
    void CameraSwitch();

    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    // Registers the fields, the private ones too, for scripts and the inspector.
    static void describe(engine::reflect::ClassBuilder<OffroadCameraController>& r);

  private:
    void DoFreeCam(bool Rotating);
    void DoPointCam(engine::Transform& Point);

    int cameracheck = 0;
    // Starts at 0, so the camera begins at the target and moves out.
    float DistanceCam1 = 0.0f;
    float DistanceCam = 5.0f;
    float rotX = 45.0f;  // yaw, degrees, never wrapped
    float rotY = 30.0f;  // pitch, degrees, kept within k_min_pitch ... k_max_pitch
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<OffroadCameraController>& r);

}  // namespace game
