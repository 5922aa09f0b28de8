#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/progress_store.h"

namespace engine {

// What writing a fresh save came to: on failure, SQLite's code, the system's
// errno and its message, for the store to tell a full disk from a read-only
// folder.
struct FreshSaveResult {
    bool ok = false;
    int rc = 0;
    int sys_errno = 0;
    std::string error;
};

// Writes `entries` as a new save at `path` (replacing whatever is there) in
// one committed, fsynced transaction and closes it, so that the file is
// complete before anyone renames it into place. Uses a rollback journal: the
// file stands alone when this returns, with no WAL beside it.
FreshSaveResult write_fresh_save(const std::filesystem::path& path,
                                 const std::vector<StoreEntry>& entries);

}  // namespace engine
