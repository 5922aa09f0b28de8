#include "app/saved_progress.h"

#include "engine/log/log.h"

namespace app {

SavedProgress open_saved_progress(const Options& options) {
    SavedProgress p;
    p.dir = options.data_dir.empty() ? engine::SqliteStore::default_data_dir()
                                     : std::filesystem::path(options.data_dir);
    engine::log().open_file(p.dir / "gravelmoor.log");
    p.store = engine::SqliteStore::open(p.dir / engine::SqliteStore::k_file_name);
    return p;
}

}  // namespace app
