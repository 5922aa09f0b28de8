/*
 * Writes a probe's journal entries, each prefixed with its game object's name.
 */
#include "support/engine_fixture.h"

#include "engine/core/game_object.h"

namespace test {

void Probe::note(const char* what) {
    journal_->push_back(game_object().name() + ":" + what);
}

}  // namespace test
