#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"

namespace game {

// Keeps an imprint camera rendering only while the player's vehicle is near
// its patch of ground. A course has an imprint patch every strip, and each
// camera draws the whole scene; only the vehicle presses into the ground,
// so a camera with no vehicle in reach has nothing to add and is switched
// off. Sits on the patch's object, whose position is the patch's middle.
class ImprintCameraGate : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> ImprintCamera;
    float Reach = 40.0f;  // metres from the patch's middle, in x-z

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

  private:
    // A position kept with the revision it was read at: equal revisions
    // mean the transform sits exactly where it did, so the patch's middle
    // (which never moves) is composed again only when it moved.
    struct Seen {
        const engine::Transform* from = nullptr;
        std::uint32_t revision = 0;
        glm::vec3 position{0.0f};
        const glm::vec3& of(const engine::Transform& t);
    };

    // The vehicle's position, read by the first gate that asks in a frame
    // and kept for the rest: every gate of a course reads the same vehicle,
    // which moves every frame. Kept with a live reference, not an address,
    // so a vehicle made where a dead one lay is read afresh. (Main thread
    // only, as transforms are.)
    static const glm::vec3& vehicle_position(const engine::Transform& vehicle);

    engine::Ref<engine::Transform> vehicle_;
    int search_countdown_ = 0;
    Seen patch_;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<ImprintCameraGate>& r);

}  // namespace game
