#pragma once

#include "game/play/finish_line_handler.h"

namespace game {

// The snow-mode finish-line handler: reports to HudCameraScriptsnow.
class PlayerTriiggerSnow final : public FinishLineHandler {
  protected:
    LevelController* controller() const override;
    std::string_view controller_name() const override { return "HudCameraScriptsnow"; }
};

}  // namespace game
