#include "game/vehicle/offroad_camera_controller.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

namespace {
// "8", "2.5": the shortest form a person reads back as the value.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

std::vector<std::pair<std::string, CamType>> cam_type_names() {
    return {{"Free", CamType::Free},
            {"Rotating", CamType::Rotating},
            {"Point1", CamType::Point1},
            {"Point2", CamType::Point2},
            {"Point3", CamType::Point3}};
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<OffroadCameraController>& r) {
    OffroadCameraController::describe(r);
}

void OffroadCameraController::describe(engine::reflect::ClassBuilder<OffroadCameraController>& r) {
    using C = OffroadCameraController;
    r.field("camType", &C::camType);
    r.field("cameracheck", &C::cameracheck);
    r.field("Target", &C::Target);
    r.field("Point1", &C::Point1);
    r.field("Point2", &C::Point2);
    r.field("Point3", &C::Point3);
    r.field("DistanceCam1", &C::DistanceCam1);
    r.field("DistanceCam", &C::DistanceCam);
    r.field("rotX", &C::rotX);
    r.field("rotY", &C::rotY);
    r.field("MouseSpeed", &C::MouseSpeed);
    r.field("MouseScrollSpeed", &C::MouseScrollSpeed);
    r.field("MinDistance", &C::MinDistance);
    r.field("MaxDistance", &C::MaxDistance);
    r.field("RotatingSpeed", &C::RotatingSpeed);
    r.op("SetFreeCamera", &C::SetFreeCamera);
    r.op("SetRotatingCamera", &C::SetRotatingCamera);
    r.op("SetPoint1Camera", &C::SetPoint1Camera);
    r.op("SetPoint2Camera", &C::SetPoint2Camera);
    r.op("SetPoint3Camera", &C::SetPoint3Camera);
    r.op("CameraSwitch", &C::CameraSwitch);
}

void OffroadCameraController::SetFreeCamera() {
    camType = CamType::Free;
}
void OffroadCameraController::SetRotatingCamera() {
    camType = CamType::Rotating;
}
void OffroadCameraController::SetPoint1Camera() {
    camType = CamType::Point1;
}
void OffroadCameraController::SetPoint2Camera() {
    camType = CamType::Point2;
}
void OffroadCameraController::SetPoint3Camera() {
    camType = CamType::Point3;
}

// The counter is separate from camType and the Set methods don't move it: after SetPoint3Camera, a
// first press still goes to Point1.
void OffroadCameraController::CameraSwitch() {
    // Set-up leaves the counter at 1 and only this steps it, so the fourth
    // press and every later one find it at 4 and change nothing.
    switch (cameracheck) {
        case 0:
            camType = CamType::Free;
            cameracheck = 1;
            break;
        case 1:
            camType = CamType::Point1;
            cameracheck = 2;
            break;
        case 2:
            camType = CamType::Point2;
            cameracheck = 3;
            break;
        case 3:
            camType = CamType::Point3;
            cameracheck = 4;
            break;
        default:
            break;
    }
}

void OffroadCameraController::start() {
    cameracheck = 1;
    // Limits that cross (or are not numbers) would pin the zoom to one end
    // whatever the player does; they are refused once, here, for the
    // defaults. NaN fails both comparisons, hence the negated form.
    if (!(MinDistance <= MaxDistance)) {
        engine::log_error("OffroadCameraController: MinDistance " + number(MinDistance) +
                          " is above MaxDistance " + number(MaxDistance) + "; the orbit keeps " +
                          number(k_default_min_distance) + " to " + number(k_default_max_distance));
        MinDistance = k_default_min_distance;
        MaxDistance = k_default_max_distance;
    }
}

void OffroadCameraController::update() {
    switch (camType) {
        case CamType::Free:
            if (Target) {
                DoFreeCam(false);
            }
            break;
        case CamType::Rotating:
            if (Target) {
                DoFreeCam(true);
            }
            break;
        case CamType::Point1:
            if (engine::Transform* p = Point1.get()) {
                DoPointCam(*p);
            }
            break;
        case CamType::Point2:
            if (engine::Transform* p = Point2.get()) {
                DoPointCam(*p);
            }
            break;
        case CamType::Point3:
            if (engine::Transform* p = Point3.get()) {
                DoPointCam(*p);
            }
            break;
    }
}

// Target must be set: it is dereferenced below without a check, and update tests it before both
// calls.
void OffroadCameraController::DoFreeCam(bool Rotating) {
    const engine::Input& input = engine::input();
    const float dt = engine::time().delta_time();
    if (input.get_key(k_drag_key)) {
        rotX += input.get_axis("Mouse X") * MouseSpeed;
        rotY -= input.get_axis("Mouse Y") * MouseSpeed;
    }
    // Self-circling adds to the same yaw as a drag, so the two combine when the key is held.
    if (Rotating) {
        rotX += dt * RotatingSpeed;
    }
    rotY = std::clamp(rotY, k_min_pitch, k_max_pitch);
    // Scrolling changes only the wanted distance. If the limits cross, MaxDistance wins: a minimum
    // of 5 and a maximum of 3 give 3.
    DistanceCam -= input.get_axis("Mouse ScrollWheel") * MouseScrollSpeed;
    // Not std::clamp: a script or the inspector may still cross the limits
    // after start(); then the farthest wins.
    DistanceCam = std::min(std::max(DistanceCam, MinDistance), MaxDistance);
    // Covers a share of the remaining gap each frame. With dt 0.02 the share is 0.14, so going
    // from 0 to 5 the distance becomes 0.7, then 1.302.
    DistanceCam1 = engine::math::lerp(DistanceCam1, DistanceCam, dt * k_distance_follow);

    engine::Transform& self = transform();
    // Starts from the object's present rotation, not a stored one, so after a point mode the view
    // turns from that viewpoint's direction. With dt 0.02 it covers 0.12 of the remaining turn.
    const glm::quat rotation = engine::math::slerp(
        self.rotation(), engine::math::euler(rotY, rotX, 0.0f), dt * k_turn_follow);
    self.set_rotation(rotation);
    // The smoothed rotation places the camera, so it trails a drag and keeps
    // looking along its own forward axis at the target.
    self.set_position(Target->position() + rotation * glm::vec3(0.0f, 0.0f, -DistanceCam1));
}

void OffroadCameraController::DoPointCam(engine::Transform& Point) {
    engine::Transform& self = transform();
    self.set_position(Point.position());
    // Without a target the camera still takes the viewpoint's position but keeps its own rotation.
    if (engine::Transform* target = Target.get()) {
        self.look_at(target->position());
    }
}

}  // namespace game
