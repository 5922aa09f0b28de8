#pragma once

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "engine/store/sqlite_store.h"

namespace app {

// The player's data directory (--data-dir or the user's default), with the
// log file opened in it and the progress store loaded from it.
struct SavedProgress {
    std::filesystem::path dir;
    std::unique_ptr<engine::SqliteStore> store;
};

// Never fails: a store that cannot be opened runs from memory (and says so
// in the log), so the game still starts.
SavedProgress open_saved_progress(const Options& options);

}  // namespace app
