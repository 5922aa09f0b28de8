#pragma once

#include "engine/reflect/registry.h"
#include "game/play/results_screen.h"

namespace game {

// The snow-mode results screen of "Game Over Snow" (see ResultsScreen).
class FinalGameOversnow final : public ResultsScreen {
  public:
    // The running results screen; cleared when it goes.
    static inline FinalGameOversnow* instance = nullptr;

    FinalGameOversnow() : ResultsScreen(k_snow_twin) {}

    void awake() override;
    void on_destroy() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<FinalGameOversnow>& r);

}  // namespace game
