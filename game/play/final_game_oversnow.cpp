#include "game/play/final_game_oversnow.h"

#include "engine/reflect/registry.h"

namespace game {

void FinalGameOversnow::awake() {
    instance = this;
    ResultsScreen::awake();
}

void FinalGameOversnow::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<FinalGameOversnow>& r) {
    ResultsScreen::describe(r);
    r.field("instance", &FinalGameOversnow::instance);
}

}  // namespace game
