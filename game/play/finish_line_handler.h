#pragma once

#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

class LevelController;

// On the player's vehicle: passing through the course's trigger tagged
// exactly "FinishLine" writes "enter" to the log and reports the completion
// to the mode's level controller. It keeps no state, so every matching
// entry reports again (each collider of the vehicle enters on its own).
//
// PlayerTriigger, PlayerTriiggerSnow and PlayerTriggerController are this
// class with the controller of their mode.
class FinishLineHandler : public engine::Behaviour {
  public:
    static constexpr std::string_view k_finish_tag = "FinishLine";

    void on_trigger_enter(engine::Collider& other) override;

  protected:
    // The mode's running controller, or null when the scene has none.
    virtual LevelController* controller() const = 0;
    // The controller class's name, for the error line when it is missing.
    virtual std::string_view controller_name() const = 0;
};

}  // namespace game
