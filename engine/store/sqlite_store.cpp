#include "engine/store/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/check.h"
#include "engine/log/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Values of the `type` column.
constexpr int k_type_integer = 0;
constexpr int k_type_string = 1;

// Only this process writes the save, so a lock held for long means something
// else is wrong; a short wait rides out a brief one without stalling a frame.
constexpr int k_busy_timeout_ms = 100;

constexpr const char* k_create_table =
    "CREATE TABLE progress ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";

// Finalizes on scope exit so every early return in connect() stays leak-free.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    // SQLITE_ROW, SQLITE_DONE or an error code (also kept in rc()).
    int step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            rc_ = rc;
        }
        return rc;
    }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string column_string(sqlite3_stmt* stmt, int col) {
    // Explicit length: a key or value may legitimately contain NUL bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// Sidecar files SQLite keeps next to a database. They travel with the damaged
// file: a stale WAL or journal left at the original path would be replayed
// into the fresh database.
constexpr std::array<std::string_view, 3> k_sidecars = {"-wal", "-shm", "-journal"};

// Picks "<file>.corrupt-<secs>" (or ".corrupt-<secs>.<n>" if that is taken) so
// an earlier damaged copy is never overwritten. The sidecars become
// "<target>-wal" etc., the names SQLite looks for when the copy is opened.
fs::path aside_target(const fs::path& file) {
    const std::string base =
        ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1;; ++n) {
        fs::path candidate = with_suffix(file, n == 1 ? base : base + "." + std::to_string(n));
        std::error_code ec;
        bool taken = fs::exists(fs::symlink_status(candidate, ec));
        for (std::string_view s : k_sidecars) {
            taken = taken || fs::exists(fs::symlink_status(with_suffix(candidate, s), ec));
        }
        if (!taken) {
            return candidate;
        }
    }
}

bool move_aside(const fs::path& file, const fs::path& target, std::string& reason) {
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        reason = "cannot rename " + file.string() + ": " + ec.message();
        return false;
    }
    for (std::string_view s : k_sidecars) {
        const fs::path side = with_suffix(file, s);
        if (!fs::exists(fs::symlink_status(side, ec))) {
            continue;
        }
        fs::rename(side, with_suffix(target, s), ec);
        if (ec) {
            reason = "cannot rename " + side.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Checks the progress table has exactly the columns this code reads and
// writes. Returns an empty string when it does, otherwise what is wrong.
std::string schema_problem(sqlite3* db, int& rc) {
    struct Column {
        const char* name;
        const char* type;
        bool primary_key;
    };
    static constexpr std::array<Column, 4> expected = {{
        {"key", "TEXT", true},
        {"type", "INTEGER", false},
        {"ivalue", "INTEGER", false},
        {"svalue", "TEXT", false},
    }};
    Statement info(db, "PRAGMA table_info(progress)");
    std::size_t i = 0;
    std::string problem;
    while (info.prepared() && info.step() == SQLITE_ROW) {
        const std::string name = column_string(info.get(), 1);
        const std::string type = upper(column_string(info.get(), 2));
        const bool pk = sqlite3_column_int(info.get(), 5) != 0;
        if (i >= expected.size() || name != expected[i].name || type != expected[i].type ||
            pk != expected[i].primary_key) {
            problem = "unexpected column '" + name + "' in table progress";
            break;
        }
        ++i;
    }
    rc = info.rc();
    if (problem.empty() && rc == SQLITE_OK && i != expected.size()) {
        problem = "table progress is missing columns";
    }
    return problem;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
    if (db_ != nullptr && !pending_.empty() && !flush_pending()) {
        log_error(std::to_string(pending_.size()) + " progress value(s) could not be saved to " +
                  file_.string() + ": " + last_write_error_);
    }
    disconnect();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    const std::string memory_only = "; progress will not be saved this session";

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log_error("cannot create the folder for save file " + file.string() + ": " +
                      ec.message() + memory_only);
            return store;
        }
    }

    std::string reason;
    ConnectResult result = store->connect(reason);
    if (result == ConnectResult::damaged) {
        store->disconnect();
        store->mirror_ = MemoryStore{};  // drop whatever loaded before the damage showed
        const fs::path target = aside_target(file);
        std::string move_error;
        if (!move_aside(file, target, move_error)) {
            log_error("save file " + file.string() + " is damaged (" + reason +
                      ") and could not be moved aside (" + move_error + ")" + memory_only);
            return store;
        }
        log_error("save file " + file.string() + " is damaged (" + reason + "); kept it as " +
                  target.string() + " and started a fresh save");
        result = store->connect(reason);
    }
    if (result != ConnectResult::ok) {
        store->disconnect();
        store->mirror_ = MemoryStore{};
        log_error("cannot open save file " + file.string() + ": " + reason + memory_only);
    }
    return store;
}

std::filesystem::path SqliteStore::default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "gravelmoor";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // Services and some sandboxes run without HOME; the account database
        // still knows where the home directory is.
        const passwd* pw = getpwuid(getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    const fs::path base = home != nullptr ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "gravelmoor";
}

SqliteStore::ConnectResult SqliteStore::connect(std::string& reason) {
    const auto fail = [&](int rc, std::string what) {
        reason = std::move(what);
        if (db_ != nullptr) {
            reason += ": ";
            reason += sqlite3_errmsg(db_);
        } else {
            reason += ": ";
            reason += sqlite3_errstr(rc);
        }
        return is_damage(rc) ? ConnectResult::damaged : ConnectResult::failed;
    };

    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot open");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, k_busy_timeout_ms);
    // Until the file is accepted, closing must not checkpoint: SQLite would
    // otherwise fold a leftover WAL into a damaged file or delete it outright.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything up to the journal switch only reads, so a file found to be
    // damaged or foreign is moved aside exactly as it was found.
    {
        // The first read of the header is where a file that is not a
        // database shows up. A save is a few kilobytes, so checking every
        // page as well costs nothing and finds damage now rather than as a
        // failed write mid-race.
        Statement check(db_, "PRAGMA quick_check");
        if (!check.prepared() || check.step() != SQLITE_ROW) {
            return fail(check.rc(), "integrity check failed");
        }
        const std::string verdict = column_string(check.get(), 0);
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return ConnectResult::damaged;
        }
    }

    bool has_progress = false;
    std::string other_table;
    {
        Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.prepared() && tables.step() == SQLITE_ROW) {
            const std::string name = column_string(tables.get(), 0);
            if (name == "progress") {
                has_progress = true;
            } else if (other_table.empty()) {
                other_table = name;
            }
        }
        if (tables.rc() != SQLITE_OK) {
            return fail(tables.rc(), "cannot read schema");
        }
    }
    if (has_progress) {
        const std::string problem = schema_problem(db_, rc);
        if (rc != SQLITE_OK) {
            return fail(rc, "cannot read schema");
        }
        if (!problem.empty()) {
            reason = "wrong schema: " + problem;
            return ConnectResult::damaged;
        }
    } else if (!other_table.empty()) {
        // Some other program's database: writing our table into it would
        // damage that, so it is treated like a damaged save and kept aside.
        reason = "wrong schema: no progress table, found table '" + other_table + "'";
        return ConnectResult::damaged;
    }

    {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        if (!wal.prepared() || wal.step() != SQLITE_ROW) {
            return fail(wal.rc(), "cannot switch to WAL");
        }
        const std::string mode = column_string(wal.get(), 0);
        if (mode != "wal") {
            // Still durable with synchronous=FULL, just slower per save.
            log_info("save file " + file_.string() + " uses journal mode '" + mode +
                     "' (WAL unavailable)");
        }
    }
    // FULL: a commit has reached the disk before the set returns.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot set synchronous=FULL");
    }
    if (!has_progress) {
        rc = sqlite3_exec(db_, k_create_table, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc, "cannot create table");
        }
    }

    {
        Statement rows(db_, "SELECT key, type, ivalue, svalue FROM progress");
        int malformed = 0;
        while (rows.prepared() && rows.step() == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            std::string key = column_string(s, 0);
            const int type = sqlite3_column_int(s, 1);
            const sqlite3_int64 ivalue = sqlite3_column_int64(s, 2);
            if (type == k_type_integer && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
                ivalue >= INT_MIN && ivalue <= INT_MAX) {
                mirror_.set_int(key, static_cast<int>(ivalue));
            } else if (type == k_type_string && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
                mirror_.set_string(key, column_string(s, 3));
            } else {
                ++malformed;
            }
        }
        if (rows.rc() != SQLITE_OK) {
            return fail(rows.rc(), "cannot read progress");
        }
        if (malformed > 0) {
            // Left in the file untouched; the rest of the save is still good.
            log_error("save file " + file_.string() + ": skipped " + std::to_string(malformed) +
                      " unreadable value(s)");
        }
    }

    rc = sqlite3_prepare_v2(db_,
                            "INSERT OR REPLACE INTO progress (key, type, ivalue, svalue) "
                            "VALUES (?1, ?2, ?3, ?4)",
                            -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot prepare save statement");
    }
    // Accepted: a clean close folds the WAL back in and removes it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return ConnectResult::ok;
}

void SqliteStore::disconnect() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::write(const StoreEntry& entry) {
    sqlite3_stmt* s = upsert_;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // SQLITE_STATIC: `entry` outlives the step below.
    sqlite3_bind_text(s, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    if (entry.type == StoreValueType::integer) {
        sqlite3_bind_int(s, 2, k_type_integer);
        sqlite3_bind_int(s, 3, entry.int_value);
        sqlite3_bind_null(s, 4);
    } else {
        sqlite3_bind_int(s, 2, k_type_string);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_text(s, 4, entry.string_value.data(),
                          static_cast<int>(entry.string_value.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        last_write_error_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

void SqliteStore::save(std::string_view key) {
    if (db_ == nullptr) {
        return;  // the open failure was logged; nothing more to say per set
    }
    const std::optional<StoreEntry> entry = mirror_.find(key);
    if (const auto it = pending_.find(key); it != pending_.end()) {
        pending_.erase(it);
    }
    if (!write(*entry)) {
        pending_.insert(std::string(key));
        if (!failing_) {
            // Once per outage: a full disk would otherwise log on every set.
            failing_ = true;
            log_error("cannot save '" + std::string(key) + "' to " + file_.string() + ": " +
                      last_write_error_ + "; keeping it in memory and retrying on later saves");
        }
        return;
    }
    if (failing_ && flush_pending()) {
        failing_ = false;
        log_info("saving to " + file_.string() + " works again; earlier values written");
    }
}

bool SqliteStore::flush_pending() {
    while (!pending_.empty()) {
        const auto it = pending_.begin();
        const std::optional<StoreEntry> entry = mirror_.find(*it);
        GM_CHECK(entry, "a pending save names a key the store's mirror does not hold");
        if (!write(*entry)) {
            return false;
        }
        pending_.erase(it);
    }
    return true;
}

int SqliteStore::get_int(std::string_view key) const {
    return mirror_.get_int(key);
}

void SqliteStore::set_int(std::string_view key, int value) {
    const std::optional<StoreEntry> old = mirror_.find(key);
    if (old && old->type == StoreValueType::integer && old->int_value == value &&
        !pending_.contains(key)) {
        return;  // already on disk; spares an fsync for repeated sets
    }
    mirror_.set_int(key, value);
    save(key);
}

std::string SqliteStore::get_string(std::string_view key) const {
    return mirror_.get_string(key);
}

void SqliteStore::set_string(std::string_view key, std::string_view value) {
    const std::optional<StoreEntry> old = mirror_.find(key);
    if (old && old->type == StoreValueType::string && old->string_value == value &&
        !pending_.contains(key)) {
        return;
    }
    mirror_.set_string(key, value);
    save(key);
}

std::optional<StoreEntry> SqliteStore::find(std::string_view key) const {
    return mirror_.find(key);
}

std::vector<StoreEntry> SqliteStore::entries() const {
    return mirror_.entries();
}

}  // namespace engine
