/*
 * Claims the snow screen's own `instance` ahead of the base's awake and gives it up on destroy;
 * describe() adds it to the base's registered members.
 */
#include "game/play/final_game_oversnow.h"

#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

void FinalGameOversnow::awake() {
    take_instance(instance, *this);
    ResultsScreen::awake();
}

void FinalGameOversnow::on_destroy() {
    release_instance(instance, *this);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<FinalGameOversnow>& r) {
    ResultsScreen::describe(r);
    r.field("instance", &FinalGameOversnow::instance);
}

}  // namespace game
