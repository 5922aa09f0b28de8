/*
 * Publishes the snow results screen through a static pointer, so that a newer screen's pointer
 * survives the destruction of an older one.
 */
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

GM_REGISTER_CLASS(FinalGameOversnow) {
    ResultsScreen::describe(r);
    r.field("instance", &FinalGameOversnow::instance);
}

}  // namespace game
