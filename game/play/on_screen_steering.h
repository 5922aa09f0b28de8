#pragma once

#include "engine/core/behaviour.h"

namespace game {

// On each of the HUD's two control sets, `SteeringControl` (steering = 0:
// the steering pad) and `UIControl` (steering = 1: left and right buttons).
// Showing a set makes the touch-controls layer steer its way. The layer's
// own switch button is the HUD's control switch on a touch screen: a press
// there runs the level controller's SwitchControl, and the set shown
// afterwards decides how the layer steers.
class OnScreenSteering final : public engine::Behaviour {
  public:
    int steering = 0;

    void on_enable() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

  private:
    // What the game last told the layer; anything else there is the
    // player's press of the layer's switch. Shared by both sets.
    static inline int applied_ = -1;
};

}  // namespace game
