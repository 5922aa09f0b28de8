#pragma once

#include "engine/reflect/registry.h"
#include "game/play/finish_line_handler.h"

namespace game {

// The snow-mode finish-line handler: reports to HudCameraScriptsnow.
class PlayerTriiggerSnow final : public FinishLineHandler {
  protected:
    LevelController* controller() const override;
    std::string_view controller_name() const override { return "HudCameraScriptsnow"; }
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<PlayerTriiggerSnow>& r);

}  // namespace game
