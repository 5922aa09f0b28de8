/*
 * Sets `instance` before the shared awake of the base runs, releases it on destroy, and registers
 * that pointer beside what the base registers.
 */
#include "game/play/final_game_over.h"

#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

void FinalGameOver::awake() {
    take_instance(instance, *this);
    ResultsScreen::awake();
}

void FinalGameOver::on_destroy() {
    release_instance(instance, *this);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<FinalGameOver>& r) {
    ResultsScreen::describe(r);
    r.field("instance", &FinalGameOver::instance);
}

}  // namespace game
