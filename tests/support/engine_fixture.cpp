/*
 * Owns the process-wide catalogue pointers that fixture engines are built from, and appends
 * Probe's journal entries.
 */
#include "support/engine_fixture.h"

#include "engine/core/game_object.h"

namespace test {

GameCatalogues& game_catalogues() {
    static GameCatalogues catalogues;
    return catalogues;
}

void Probe::note(const char* what) {
    journal_->push_back(game_object().name() + ":" + what);
}

}  // namespace test
