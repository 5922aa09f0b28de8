#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/vehicle/offroad_camera_controller.h"

namespace game {

// The development showcase's vehicle picker: number keys 1 to 7 choose the
// vehicle the orbit camera circles, the keyboard drives and the rig's
// tuning panel shows for. The others stand parked with their brakes on.
class RigShowcaseSelector : public engine::Behaviour {
  public:
    static constexpr int k_first_key = '1';

    std::vector<engine::Ref<engine::GameObject>> vehicles;  // vehicle n is entry n - 1
    engine::Ref<OffroadCameraController> orbit;
    int selected = 0;  // the chosen vehicle's number; set before the first frame, the one to begin with

    // Chooses vehicle `number` (1 ... the list's length); others are ignored.
    void select(int number);

    void start() override;
    void update() override;
};

}  // namespace game
