#pragma once

#include "engine/reflect/registry.h"
#include "game/play/results_screen.h"

namespace game {

// The night-mode results screen of "Game Over" (see ResultsScreen).
class FinalGameOver final : public ResultsScreen {
  public:
    // The running results screen; cleared when it goes.
    static inline FinalGameOver* instance = nullptr;

    FinalGameOver() : ResultsScreen(k_night_twin) {}

    void awake() override;
    void on_destroy() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<FinalGameOver>& r);

}  // namespace game
