/*
 * Opens the player's log file and progress store, in one call or with the store on a worker
 * thread. Both routes settle the directory and open the log before the store. On the threaded
 * route the worker fills progress_.store and lines_ without a lock, so the owner may read them
 * only after join().
 */
#include "app/saved_progress.h"

#include "engine/log/log.h"

namespace app {

namespace {
// The game's folder under the player's data directory.
constexpr std::string_view k_data_folder = "gravelmoor";

std::filesystem::path data_dir(const Options& options) {
    return options.data_dir.empty() ? engine::SqliteStore::default_data_dir(k_data_folder)
                                    : std::filesystem::path(options.data_dir);
}
}  // namespace

SavedProgress open_saved_progress(const Options& options) {
    SavedProgress p;
    p.dir = data_dir(options);
    engine::log().open_file(p.dir / "gravelmoor.log");
    p.store = engine::SqliteStore::open(p.dir / engine::SqliteStore::k_file_name);
    return p;
}

SavedProgressOpening::SavedProgressOpening(const Options& options) {
    progress_.dir = data_dir(options);
    // The log file first, here: it makes the directory the store goes in.
    engine::log().open_file(progress_.dir / "gravelmoor.log");
    opener_ = std::thread([this] {
        engine::Log::Held held;
        progress_.store =
            engine::SqliteStore::open(progress_.dir / engine::SqliteStore::k_file_name);
        lines_ = held.take();
    });
}

SavedProgressOpening::~SavedProgressOpening() {
    join();
}

void SavedProgressOpening::join() {
    // A thread can be joined once; after take() has done so, the destructor's call finds nothing
    // joinable and returns.
    if (opener_.joinable()) {
        opener_.join();
    }
}

SavedProgress SavedProgressOpening::take() {
    join();
    for (const engine::LogLine& line : lines_) {
        engine::log().write(line.level, line.text);
    }
    lines_.clear();
    return std::move(progress_);
}

}  // namespace app
