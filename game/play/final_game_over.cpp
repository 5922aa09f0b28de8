#include "game/play/final_game_over.h"

#include "engine/reflect/registry.h"

namespace game {

void FinalGameOver::awake() {
    instance = this;
    ResultsScreen::awake();
}

void FinalGameOver::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<FinalGameOver>& r) {
    ResultsScreen::describe(r);
    r.field("instance", &FinalGameOver::instance);
}

}  // namespace game
