#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "engine/store/progress_store.h"
#include "engine/store/save_status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SaveReading;

// Progress saved in a SQLite file. Reads come from an in-memory mirror loaded
// at open, so a get never waits on the disk; every set updates the mirror and
// is then written as its own committed, fsynced statement, so a value the
// game was told is saved survives the process being killed.
//
// Nothing here throws out of get/set, and open always returns a usable store
// with the player's progress in it whenever the file can be read at all:
// - a damaged save, or one whose schema is not exactly the game's own (an
//   extra column, a trigger, a view, another table), is kept as
//   "<name>.corrupt-<unix seconds>" (never deleted) and replaced by a fresh
//   file holding every row that still reads. The kept copy is a hard link
//   made before anything changes, and the fresh file is built beside the
//   save and renamed over it only once committed, so a kill, a full disk or
//   a second copy at any moment of the recovery loses nothing: a start that
//   finds the save still one with its kept copy, or missing or empty beside
//   one, resumes the recovery from that copy;
// - a save that reads but cannot be written (read-only folder or file, a full
//   disk or a file-size limit, a lock held by another program) is loaded and
//   the game runs on from memory; writes are retried, so a freed disk saves
//   again in the same run;
// - a save removed or replaced while the game runs is noticed at the next
//   write, and a new one is written with every value;
// - a save another copy of the game has open (it holds "<name>.lock") is
//   loaded read-only and never written by this copy, so neither overwrites
//   the other's progress;
// - sidecar files an earlier run left unusable (a read-only -shm) are
//   repaired when no other process has the file open.
// status() says which of these happened, for the window to tell the player.
//
// Main thread only, like the rest of the engine.
class SqliteStore final : public ProgressStore {
  public:
    static constexpr const char* k_file_name = "progress.db";

    // Creates the parent directories of `file` as needed.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
    // $XDG_DATA_HOME/<folder> if XDG_DATA_HOME is set and non-empty,
    // otherwise $HOME/.local/share/<folder>; the game names its folder.
    static std::filesystem::path default_data_dir(std::string_view folder);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int get_int(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    std::string get_string(std::string_view key) const override;
    void set_string(std::string_view key, std::string_view value) override;
    std::optional<StoreEntry> find(std::string_view key) const override;
    std::vector<StoreEntry> entries() const override;

    const SaveStatus& status() const { return status_; }
    const std::filesystem::path& file() const { return file_; }
    // Values set but not yet on disk.
    std::size_t unsaved() const { return pending_.size(); }
    // Tries the disk again after a failure: reopens the file if the store
    // runs from memory, then writes every value still waiting. Cheap when
    // nothing is waiting. Returns whether everything is saved. Never writes
    // while another copy of the game has the file.
    bool retry_saving();

    // The points of a recovery where a crash changes what the next start
    // finds; a test stops the process at each of them.
    enum class RecoveryStep { kept, built, cleared, in_place };
    using RecoveryHook = void (*)(RecoveryStep step);
    static void set_recovery_hook(RecoveryHook hook);

  private:
    enum class ConnectResult { ok, damaged, failed };

    explicit SqliteStore(std::filesystem::path file);

    // Opens the file for writing; with `load`, fills the mirror from it.
    void attach(bool load);
    ConnectResult connect(bool load, std::string& reason, SaveProblem& problem);
    void disconnect();
    SaveProblem take_lock(std::string& detail);
    SaveProblem take_instance_lock(std::string& detail);
    // Whether the file this store writes still has the save's name.
    bool save_still_there() const;
    void release_lock();
    void set_aside_and_start_fresh(const std::string& damage, bool load);
    // The kept copy of a recovery that an earlier start did not finish.
    std::optional<std::filesystem::path> interrupted_recovery(bool existed) const;
    void rebuild_from(const std::filesystem::path& kept, bool load, bool resumed);
    void run_from_memory(SaveProblem problem, const std::string& detail, bool load);
    bool write(const StoreEntry& entry);
    void save(std::string_view key);
    bool flush_pending();
    void note_write_failure(int rc);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // null: running from memory only
    sqlite3_stmt* upsert_ = nullptr;
    int lock_fd_ = -1;      // holds the file for this copy of the game
    int instance_fd_ = -1;  // holds "<save>.lock": the game's own, for the whole run
    // Set while a save removed under the running game is written anew.
    bool rewriting_removed_save_ = false;
    MemoryStore mirror_;
    // Keys whose values still need writing.
    std::set<std::string, std::less<>> pending_;
    SaveStatus status_;
    int last_rc_ = 0;
    std::string last_write_error_;
    std::chrono::steady_clock::time_point last_attach_{};
};

}  // namespace engine
