#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/store/memory_store.h"
#include "engine/store/progress_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Progress saved in a SQLite file. Reads come from an in-memory mirror loaded
// at open, so a get never waits on the disk; every set updates the mirror and
// is then written as its own committed, fsynced statement, so a value the
// game was told is saved survives the process being killed.
//
// Nothing here throws out of get/set, and open always returns a usable store:
// - a damaged save (not a database, unreadable pages, a foreign schema) is
//   logged, renamed to "<name>.corrupt-<unix seconds>" (never deleted, so it
//   can be looked at or recovered) and replaced by a fresh file;
// - if no database can be opened at all, the error is logged and the store
//   runs from memory only for this session;
// - if a write fails (disk full, file locked), the error is logged once, the
//   value stays in the mirror and is written again after the next successful
//   save.
//
// Main thread only, like the rest of the engine.
class SqliteStore final : public ProgressStore {
  public:
    static constexpr const char* k_file_name = "progress.db";

    // Creates the parent directories of `file` as needed.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
    // $XDG_DATA_HOME/gravelmoor if XDG_DATA_HOME is set and non-empty, otherwise
    // $HOME/.local/share/gravelmoor.
    static std::filesystem::path default_data_dir();

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int get_int(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    std::string get_string(std::string_view key) const override;
    void set_string(std::string_view key, std::string_view value) override;
    std::optional<StoreEntry> find(std::string_view key) const override;
    std::vector<StoreEntry> entries() const override;

  private:
    enum class ConnectResult { ok, damaged, failed };

    explicit SqliteStore(std::filesystem::path file);

    ConnectResult connect(std::string& reason);
    void disconnect();
    bool write(const StoreEntry& entry);
    void save(std::string_view key);
    bool flush_pending();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // null: running from memory only
    sqlite3_stmt* upsert_ = nullptr;
    MemoryStore mirror_;
    // Keys whose last write failed; their mirror values still need saving.
    std::set<std::string, std::less<>> pending_;
    bool failing_ = false;
    std::string last_write_error_;
};

}  // namespace engine
