#pragma once

#include "engine/reflect/registry.h"
#include "game/play/finish_line_handler.h"

namespace game {

// The night-mode finish-line handler: reports to HudCameraScript.
class PlayerTriigger final : public FinishLineHandler {
  protected:
    LevelController* controller() const override;
    std::string_view controller_name() const override { return "HudCameraScript"; }
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<PlayerTriigger>& r);

}  // namespace game
