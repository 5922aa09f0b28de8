#pragma once

#include "engine/reflect/registry.h"
#include "game/play/finish_line_handler.h"

namespace game {

// A night-mode finish-line handler that also notes the chosen level before
// its first frame (nothing reads it).
class PlayerTriggerController final : public FinishLineHandler {
  public:
    void start() override;

    static void describe(engine::reflect::ClassBuilder<PlayerTriggerController>& r);

  protected:
    LevelController* controller() const override;
    std::string_view controller_name() const override { return "HudCameraScript"; }

  private:
    int levelPrefs = 0;
    int count = 0;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<PlayerTriggerController>& r);

}  // namespace game
