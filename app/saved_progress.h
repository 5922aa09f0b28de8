#pragma once

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/options.h"
#include "engine/log/log.h"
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

// The same, with the store opened on a thread of its own while the caller
// goes on: a new save file's first commit waits for the disk, which on a
// busy one takes longer than the window takes to open. The directory and
// the log file are there at once; take() waits for the store and writes
// what its opening logged, in order, on the calling thread.
class SavedProgressOpening {
  public:
    explicit SavedProgressOpening(const Options& options);
    ~SavedProgressOpening();
    SavedProgressOpening(const SavedProgressOpening&) = delete;
    SavedProgressOpening& operator=(const SavedProgressOpening&) = delete;

    const std::filesystem::path& dir() const { return progress_.dir; }
    // Once.
    SavedProgress take();

  private:
    void join();

    SavedProgress progress_;
    std::vector<engine::LogLine> lines_;
    std::thread opener_;
};

}  // namespace app
