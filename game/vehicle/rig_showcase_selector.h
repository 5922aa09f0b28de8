#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/vehicle/offroad_camera_controller.h"

namespace game {

// The development showcase's vehicle picker: number keys 1 to 7 choose the
// vehicle the orbit camera looks at, the keyboard drives and the rig's
// tuning panel shows for; the others stand parked with their brakes on. The
// camera's three viewpoints move along to the chosen vehicle. C, F and R
// press the orbit camera's switch, free and circling buttons.
class RigShowcaseSelector : public engine::Behaviour {
  public:
    static constexpr int k_first_key = '1';
    static constexpr int k_switch_key = 'c';
    static constexpr int k_free_key = 'f';
    static constexpr int k_rotating_key = 'r';

    std::vector<engine::Ref<engine::GameObject>> vehicles;  // vehicle n is entry n - 1
    engine::Ref<OffroadCameraController> orbit;
    engine::Ref<engine::Transform> viewpoints;  // parent of the camera's fixed points
    // The chosen vehicle's number. Before the first frame: the one to begin
    // with, or 0 for the garage's choice ("Vehicle"), else the first.
    int selected = 0;

    // Chooses vehicle `number` (1 ... the list's length); others are ignored.
    void select(int number);

    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<RigShowcaseSelector>& r);

}  // namespace game
