#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/check.h"
#include "engine/log/log.h"
#include "engine/store/fresh_save.h"
#include "engine/store/save_reading.h"
#include "engine/store/save_schema.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int k_type_integer = k_progress_type_integer;
constexpr int k_type_string = k_progress_type_string;

// A save is a few kilobytes. A file far past this is no save the game
// wrote, and loading it whole would let it decide how much memory the game
// takes; it is kept aside like a damaged one and what fits is recovered.
constexpr std::uintmax_t k_max_save_bytes = 64u << 20;
// No value the game writes comes near this; a longer one stays in memory for
// the run but is not saved, so no single value can grow the save without end.
constexpr std::size_t k_max_value_bytes = 1u << 20;

bool fits_in_a_save(const StoreEntry& e) {
    return e.key.size() + e.string_value.size() <= k_max_value_bytes;
}

// Only this process writes the save, so a lock held for long means something
// else is wrong; a short wait rides out a brief one without stalling a frame.
constexpr int k_busy_timeout_ms = 100;

// While the store runs from memory, a set tries to reopen the file at most
// this often; the window's retry_saving() covers the quiet stretches.
constexpr std::chrono::seconds k_reattach_interval{2};

// The unix VFS keeps a read lock on this byte of the -shm file for as long
// as a connection has the index mapped (its "dead man switch").
constexpr off_t k_shm_dms_byte = 128;

constexpr const char* k_create_table = k_progress_table_sql;

SqliteStore::RecoveryHook g_recovery_hook = nullptr;

void reached(SqliteStore::RecoveryStep step) {
    if (g_recovery_hook != nullptr) {
        g_recovery_hook(step);
    }
}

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

// Failures that come from the machine (permissions, space, locks, the disk
// itself) rather than from what is in the file. Anything else SQLite says
// while reading a save ("unsupported file format", a schema it cannot
// parse, and "out of memory" from a header that asks for absurd sizes --
// a save is a few kilobytes) is about the file's content: that file is not
// a usable save. Setting it aside loses nothing: its rows are recovered.
bool is_environment(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// Lower case without white space: the schema SQLite stored, compared with
// the one this code creates, whatever spacing wrote it.
std::string squeezed(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

SaveProblem problem_of_errno(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
        // A file-size limit (ulimit -f) is a full disk to the player: the
        // save cannot grow, and may again once the limit or the file changes.
        case EFBIG:
            return SaveProblem::disk_full;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveProblem::read_only;
        default:
            return SaveProblem::io_error;
    }
}

// What a failed SQLite call means for the player. The system's errno is
// consulted first: SQLite reports a folder it cannot create files in as
// "unable to open", which is a read-only folder to the player.
SaveProblem problem_of(int rc, int sys_errno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL) {
        return SaveProblem::disk_full;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return SaveProblem::in_use;
    }
    if (sys_errno != 0 && problem_of_errno(sys_errno) != SaveProblem::io_error) {
        return problem_of_errno(sys_errno);
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) {
        return SaveProblem::read_only;
    }
    return SaveProblem::io_error;
}

// SQLite reports a write stopped by a file-size limit as a plain I/O error
// and by then the system's EFBIG is gone. A limit in force that one of the
// save's files has reached, or nearly (a commit writes a few pages at
// once), is what stopped it.
bool at_file_size_limit(const fs::path& file) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    constexpr std::uintmax_t k_commit_slack = 256u << 10;
    for (const std::string_view s :
         {"", "-wal", "-journal", "-shm", ".rebuild", ".rebuild-journal"}) {
        std::error_code ec;
        fs::path p = file;
        p += std::string(s);
        const std::uintmax_t size = fs::file_size(p, ec);
        if (!ec && size + k_commit_slack >= limit.rlim_cur) {
            return true;
        }
    }
    return limit.rlim_cur < k_commit_slack;
}

SaveProblem problem_at(const fs::path& file, int rc, int sys_errno) {
    const SaveProblem p = problem_of(rc, sys_errno);
    return p == SaveProblem::io_error && at_file_size_limit(file) ? SaveProblem::disk_full : p;
}

// Whether some process has `shm` mapped. Opening and closing a descriptor
// drops this process's own POSIX locks on that file, so this is only asked
// while this store has no connection of its own.
bool shm_in_use(const fs::path& shm) {
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return true;  // cannot tell: leave it alone
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = k_shm_dms_byte;
    probe.l_len = 1;
    const bool unknown = fcntl(fd, F_GETLK, &probe) != 0;
    ::close(fd);
    return unknown || probe.l_type != F_UNLCK;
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

// Makes `to` a second name of `from`, or where the file system has no hard
// links, a synced copy of it.
bool keep_as(const fs::path& from, const fs::path& to, std::string& reason) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    const int e = errno;
    if (e != EXDEV && e != EPERM && e != EOPNOTSUPP && e != EMLINK) {
        reason = "cannot keep " + from.string() + " as " + to.string() + ": " + std::strerror(e);
        return false;
    }
    std::error_code ec;
    fs::copy_file(from, to, ec);
    const int fd = ec ? -1 : ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    if (ec || !synced) {
        reason = "cannot copy " + from.string() + " to " + to.string() + ": " +
                 (ec ? ec.message() : std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

// Keeps the save and its sidecars under `target` while they stay where they
// are: until the fresh file replaces it, the save is exactly what it was.
// Sidecars already kept (by a start that was cut short) are left alone.
bool keep_copy(const fs::path& file, const fs::path& target, std::string& reason) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec)) && !keep_as(file, target, reason)) {
        return false;
    }
    for (std::string_view s : k_sidecars) {
        const fs::path side = with_suffix(file, s);
        const fs::path kept = with_suffix(target, s);
        if (fs::exists(fs::symlink_status(side, ec)) && !fs::exists(fs::symlink_status(kept, ec)) &&
            !keep_as(side, kept, reason)) {
            return false;
        }
    }
    return true;
}

// A rename or link is only on the disk once its folder is.
void sync_folder(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// "<file>.corrupt-<secs>" or "<file>.corrupt-<secs>.<n>": the order key of a
// kept copy, or nothing for any other name.
std::optional<std::pair<long long, long long>> kept_copy_order(const std::string& name,
                                                               const std::string& prefix) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string rest = name.substr(prefix.size());
    long long secs = 0;
    long long n = 1;
    std::size_t i = 0;
    const auto digits = [&](long long& out) {
        const std::size_t from = i;
        out = 0;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) &&
               i - from < 18) {
            out = out * 10 + (rest[i++] - '0');
        }
        return i > from;
    };
    if (!digits(secs)) {
        return std::nullopt;
    }
    if (i < rest.size()) {
        if (rest[i++] != '.' || !digits(n)) {
            return std::nullopt;
        }
    }
    if (i != rest.size()) {
        return std::nullopt;
    }
    return std::make_pair(secs, n);
}

// Sidecars an earlier run left in a state that blocks this one. A -shm is
// only an index of the WAL that SQLite rebuilds, but one this process cannot
// write (made when the save was read-only) turns every later connection
// read-only, so it goes once nobody has it mapped. A WAL holds committed
// values and is never removed, only made writable again.
void repair_sidecars(const fs::path& file) {
    std::error_code ec;
    const fs::path shm = with_suffix(file, "-shm");
    if (fs::exists(fs::symlink_status(shm, ec)) && ::access(shm.c_str(), W_OK) != 0 &&
        !shm_in_use(shm)) {
        if (::unlink(shm.c_str()) == 0) {
            log_info("removed a stale read-only " + shm.string());
        } else if (::chmod(shm.c_str(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) == 0) {
            log_info("made a stale read-only " + shm.string() + " writable");
        }
    }
    const fs::path wal = with_suffix(file, "-wal");
    struct stat st {};
    if (::stat(wal.c_str(), &st) == 0 && ::access(wal.c_str(), W_OK) != 0 &&
        ::chmod(wal.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) {
        log_info("made a read-only " + wal.string() + " writable");
    }
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
    if (!pending_.empty() && status_.problem != SaveProblem::other_instance) {
        retry_saving();
        if (!pending_.empty()) {
            log_error(std::to_string(pending_.size()) +
                      " progress value(s) could not be saved to " + file_.string() + ": " +
                      std::string(describe(status_.problem)) + " (" + status_.detail + ")");
        }
    }
    disconnect();
    release_lock();
    if (instance_fd_ >= 0) {
        ::close(instance_fd_);
    }
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    // Past a file-size limit the kernel kills a writer with SIGXFSZ unless it
    // is ignored; ignored, the write fails with EFBIG and the game plays on
    // from memory as on a full disk. A handler someone installed stays.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        ::signal(SIGXFSZ, SIG_IGN);
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    store->attach(true);
    return store;
}

std::filesystem::path SqliteStore::default_data_dir(std::string_view folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / folder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // Services and some sandboxes run without HOME; the account database
        // still knows where the home directory is.
        const passwd* pw = getpwuid(getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    const fs::path base = home != nullptr ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / folder;
}

void SqliteStore::attach(bool load) {
    last_attach_ = std::chrono::steady_clock::now();
    std::error_code ec;
    if (file_.has_parent_path()) {
        fs::create_directories(file_.parent_path(), ec);
        if (ec) {
            run_from_memory(problem_of_errno(ec.value()),
                            "cannot create the folder: " + ec.message(), false);
            return;
        }
    }
    const bool existed = fs::exists(fs::symlink_status(file_, ec));
    std::string detail;
    if (const SaveProblem locked = take_lock(detail); locked != SaveProblem::none) {
        run_from_memory(locked, detail, load);
        return;
    }
    // Only the holder of the lock may finish another start's recovery.
    const std::optional<fs::path> kept =
        rewriting_removed_save_ ? std::nullopt : interrupted_recovery(existed);
    if (kept) {
        rebuild_from(*kept, load, true);
        return;
    }
    // Before SQLite first opens the file: it would read a damaged log only
    // to its first bad frame and delete it on close, or drop the log of a
    // short main file on open. Both are kept as found instead.
    if (const std::string damage = wal_damage(file_); !damage.empty()) {
        set_aside_and_start_fresh(damage, load);
        return;
    }
    {
        const std::uintmax_t main_size = fs::file_size(file_, ec);
        const std::uintmax_t wal_size = fs::file_size(with_suffix(file_, "-wal"), ec);
        const std::uintmax_t total = main_size + (ec ? 0 : wal_size);
        if (total > k_max_save_bytes) {
            set_aside_and_start_fresh("the save file and its log hold " +
                                          std::to_string(total >> 20) + " MB, more than the " +
                                          std::to_string(k_max_save_bytes >> 20) +
                                          " MB a save may hold",
                                      load);
            return;
        }
    }
    repair_sidecars(file_);

    std::string reason;
    SaveProblem problem = SaveProblem::none;
    const ConnectResult result = connect(load, reason, problem);
    if (result == ConnectResult::damaged) {
        disconnect();
        set_aside_and_start_fresh(reason, load);
        return;
    }
    if (result == ConnectResult::failed) {
        disconnect();
        run_from_memory(problem, reason, load);
        return;
    }
    retry_saving();
}

SaveProblem SqliteStore::take_instance_lock(std::string& detail) {
    if (instance_fd_ >= 0) {
        return SaveProblem::none;
    }
    // Beside the save, under a name no other program has a reason to lock,
    // and never renamed: the save itself is replaced by a recovery, and a
    // backup tool or an editor may flock it for a moment. Where the folder
    // cannot hold it (read-only), the save's own lock stands for it.
    const fs::path lock_file = with_suffix(file_, ".lock");
    int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return SaveProblem::none;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            detail = "another copy of the game has " + file_.string() + " open";
            return SaveProblem::other_instance;
        }
        return SaveProblem::none;
    }
    instance_fd_ = fd;
    return SaveProblem::none;
}

SaveProblem SqliteStore::take_lock(std::string& detail) {
    release_lock();
    if (const SaveProblem p = take_instance_lock(detail); p != SaveProblem::none) {
        return p;
    }
    // A lock of its own on the save, apart from SQLite's: a second copy of
    // the game sees it and keeps its hands off the file. flock() locks do not
    // mix with the POSIX locks SQLite takes. Closing any descriptor of the
    // file drops this process's POSIX locks, so this one stays open until
    // the connection is gone.
    bool writable = true;
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int e = errno;
        detail = "cannot open " + file_.string() + ": " + std::strerror(e);
        if (problem_of_errno(e) != SaveProblem::read_only) {
            return problem_of_errno(e);
        }
        writable = false;
        fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return SaveProblem::read_only;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK && instance_fd_ < 0) {
            detail = "another copy of the game has " + file_.string() + " open";
            return SaveProblem::other_instance;
        }
        if (e == EWOULDBLOCK) {
            // Not a copy of the game (this one holds the game's own lock):
            // another program, for a while. Retried like SQLite's locks.
            detail = "another program holds a lock on " + file_.string();
            return SaveProblem::in_use;
        }
        detail = std::string("cannot lock ") + file_.string() + ": " + std::strerror(e);
        return problem_of_errno(e);
    }
    lock_fd_ = fd;
    return writable ? SaveProblem::none : SaveProblem::read_only;
}

bool SqliteStore::save_still_there() const {
    if (lock_fd_ < 0) {
        return true;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(lock_fd_, &held) != 0) {
        return true;  // cannot tell: carry on as before
    }
    return held.st_nlink > 0 && ::stat(file_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

void SqliteStore::release_lock() {
    if (lock_fd_ >= 0) {
        ::close(lock_fd_);
        lock_fd_ = -1;
    }
}

void SqliteStore::run_from_memory(SaveProblem problem, const std::string& detail, bool load) {
    disconnect();
    std::size_t loaded = 0;
    bool partial = false;
    std::error_code ec;
    if (load) {
        mirror_ = MemoryStore{};
        if (fs::is_regular_file(file_, ec) && fs::file_size(file_, ec) > 0) {
            const SaveReading reading = read_save_file(file_);
            for (const StoreEntry& e : reading.entries) {
                if (e.type == StoreValueType::integer) {
                    mirror_.set_int(e.key, e.int_value);
                } else {
                    mirror_.set_string(e.key, e.string_value);
                }
            }
            loaded = reading.entries.size();
            partial = !reading.complete;
        }
    }
    if (problem != SaveProblem::other_instance && lock_fd_ >= 0) {
        // Reading a read-only save leaves a read-only -shm behind.
        repair_sidecars(file_);
    }
    const bool news = status_.saving || status_.problem != problem;
    status_.saving = false;
    status_.problem = problem;
    status_.detail = detail;
    if (!news) {
        return;
    }
    std::string what;
    if (load) {
        what = "loaded " + std::to_string(loaded) + " saved value(s)" +
               (partial ? " (the rest of the file did not read)" : "") + ", ";
    }
    if (problem == SaveProblem::other_instance) {
        log_error("save file " + file_.string() + " is open in another copy of the game; " + what +
                  "progress made in this copy will not be saved");
    } else {
        log_error("cannot save progress to " + file_.string() + ": " +
                  std::string(describe(problem)) + " (" + detail + "); " + what +
                  "playing on from memory and trying again later");
    }
}

void SqliteStore::set_recovery_hook(RecoveryHook hook) {
    g_recovery_hook = hook;
}

void SqliteStore::set_aside_and_start_fresh(const std::string& damage, bool load) {
    const fs::path target = aside_target(file_);
    std::string keep_error;
    status_.set_aside = true;
    status_.damage = damage;
    if (!keep_copy(file_, target, keep_error)) {
        log_error("save file " + file_.string() + " is damaged (" + damage +
                  ") and could not be kept aside (" + keep_error + ")");
        run_from_memory(SaveProblem::read_only, keep_error, load);
        status_.recovered = static_cast<int>(mirror_.entries().size());
        return;
    }
    sync_folder(file_);
    rebuild_from(target, load, false);
}

std::optional<fs::path> SqliteStore::interrupted_recovery(bool existed) const {
    const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    const std::string prefix = file_.filename().string() + ".corrupt-";
    struct stat save {};
    const bool have = ::stat(file_.c_str(), &save) == 0;
    std::optional<fs::path> newest;
    std::pair<long long, long long> newest_order{-1, -1};
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const auto order = kept_copy_order(path.filename().string(), prefix);
        if (!order) {
            continue;
        }
        struct stat kept {};
        if (::stat(path.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode)) {
            continue;
        }
        if (have && kept.st_dev == save.st_dev && kept.st_ino == save.st_ino) {
            return path;  // the save still is its kept copy: the fresh file never took its place
        }
        if (*order > newest_order) {
            newest_order = *order;
            newest = path;
        }
    }
    // A save that is gone or empty beside a kept copy: a recovery (of this
    // or an older version of the game) moved it aside and was stopped before
    // the fresh file held anything.
    if (newest && (!existed || !have || save.st_size == 0)) {
        if (!existed) {
            // Sidecars that had not followed the file yet belong to it.
            for (std::string_view s : k_sidecars) {
                const fs::path side = with_suffix(file_, s);
                const fs::path kept = with_suffix(*newest, s);
                if (fs::exists(fs::symlink_status(side, ec)) &&
                    !fs::exists(fs::symlink_status(kept, ec))) {
                    fs::rename(side, kept, ec);
                }
            }
        }
        return newest;
    }
    return std::nullopt;
}

void SqliteStore::rebuild_from(const fs::path& kept, bool load, bool resumed) {
    status_.set_aside = true;
    status_.kept_as = kept.string();
    if (resumed && status_.damage.empty()) {
        status_.damage = "an earlier recovery from " + kept.string() + " was interrupted";
    }
    // Sidecars the kept copy lacks (a start cut short while keeping them),
    // only while the save still is that copy: an empty save's own sidecars
    // belong to no kept copy.
    struct stat save {};
    struct stat copy {};
    if (::stat(file_.c_str(), &save) == 0 && ::stat(kept.c_str(), &copy) == 0 &&
        save.st_dev == copy.st_dev && save.st_ino == copy.st_ino) {
        std::string keep_error;
        keep_copy(file_, kept, keep_error);
    }
    if (load) {
        mirror_ = MemoryStore{};
        const SaveReading salvage = read_save_file(kept);
        for (const StoreEntry& e : salvage.entries) {
            if (e.type == StoreValueType::integer) {
                mirror_.set_int(e.key, e.int_value);
            } else {
                mirror_.set_string(e.key, e.string_value);
            }
        }
        status_.recovered = static_cast<int>(salvage.entries.size());
        status_.unreadable = salvage.unreadable;
    }
    reached(RecoveryStep::kept);
    // Everything in memory goes into the fresh file, and waits for it.
    for (const StoreEntry& e : mirror_.entries()) {
        pending_.insert(e.key);
    }
    const std::string found = "recovered " + std::to_string(status_.recovered) + " of " +
                              std::to_string(status_.recovered + status_.unreadable) +
                              " saved value(s)";

    const fs::path fresh = with_suffix(file_, ".rebuild");
    std::vector<StoreEntry> fitting = mirror_.entries();
    std::erase_if(fitting, [](const StoreEntry& e) { return !fits_in_a_save(e); });
    const FreshSaveResult built = write_fresh_save(fresh, fitting);
    int fresh_fd = -1;
    std::string problem_detail = built.error;
    SaveProblem problem =
        built.ok ? SaveProblem::none : problem_at(file_, built.rc, built.sys_errno);
    if (built.ok) {
        // The lock moves to the fresh file before it takes the save's name,
        // so a second copy never finds the name unlocked.
        fresh_fd = ::open(fresh.c_str(), O_RDWR | O_CLOEXEC);
        if (fresh_fd < 0 || ::flock(fresh_fd, LOCK_EX | LOCK_NB) != 0 || ::fsync(fresh_fd) != 0) {
            const int e = errno;
            problem = problem_of_errno(e);
            problem_detail = "cannot prepare " + fresh.string() + ": " + std::strerror(e);
        }
    }
    if (problem == SaveProblem::none) {
        reached(RecoveryStep::built);
        // The kept copy holds the sidecars; left here they would be replayed
        // into the fresh file.
        std::error_code ec;
        for (std::string_view s : k_sidecars) {
            fs::remove(with_suffix(file_, s), ec);
        }
        reached(RecoveryStep::cleared);
        if (::rename(fresh.c_str(), file_.c_str()) != 0) {
            const int e = errno;
            problem = problem_of_errno(e);
            problem_detail = "cannot rename " + fresh.string() + ": " + std::strerror(e);
        }
    }
    if (problem != SaveProblem::none) {
        if (fresh_fd >= 0) {
            ::close(fresh_fd);
        }
        std::error_code ec;
        fs::remove(fresh, ec);
        log_error("save file " + file_.string() + " is damaged or not the game's own (" +
                  status_.damage + "); kept it as " + kept.string() + " and " + found +
                  ", but cannot write the fresh save yet: " + std::string(describe(problem)) +
                  " (" + problem_detail + ")");
        run_from_memory(problem, problem_detail, false);
        return;
    }
    sync_folder(file_);
    release_lock();
    lock_fd_ = fresh_fd;
    pending_.clear();
    reached(RecoveryStep::in_place);
    if (resumed) {
        log_error("save file " + file_.string() + ": finished a recovery an earlier start left " +
                  "unfinished; kept copy " + kept.string() + ", " + found + " into a fresh save");
    } else {
        log_error("save file " + file_.string() + " is damaged or not the game's own (" +
                  status_.damage + "); kept it as " + kept.string() + " and " + found +
                  " into a fresh save");
    }

    std::string reason;
    const ConnectResult result = connect(false, reason, problem);
    if (result != ConnectResult::ok) {
        // The values are on disk; only this run's later saves wait.
        run_from_memory(result == ConnectResult::failed ? problem : SaveProblem::io_error, reason,
                        false);
        return;
    }
    retry_saving();
}

SqliteStore::ConnectResult SqliteStore::connect(bool load, std::string& reason,
                                                SaveProblem& problem) {
    const auto fail = [&](int rc, std::string what) {
        reason = std::move(what);
        reason += ": ";
        reason += db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (is_damage(rc) || !is_environment(rc)) {
            return ConnectResult::damaged;
        }
        problem = problem_at(file_, rc, db_ != nullptr ? sqlite3_system_errno(db_) : 0);
        return ConnectResult::failed;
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
    // Nothing a file brings along may run in this connection.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        problem = SaveProblem::read_only;
        return ConnectResult::failed;
    }

    // Everything up to the journal switch only reads, so a file found to be
    // damaged or foreign is moved aside exactly as it was found.
    //
    // Only the game's own schema is trusted: the progress table exactly as
    // this code creates it and the index SQLite makes for its key. Anything
    // else -- an extra column, another table, a trigger that would run on
    // our writes, a view -- makes it someone else's file.
    bool has_progress = false;
    std::string foreign;
    {
        Statement schema(db_, "SELECT type, name, sql FROM sqlite_master");
        while (schema.prepared() && schema.step() == SQLITE_ROW) {
            const std::string type = column_string(schema.get(), 0);
            const std::string name = column_string(schema.get(), 1);
            const bool no_sql = sqlite3_column_type(schema.get(), 2) == SQLITE_NULL;
            const std::string sql = column_string(schema.get(), 2);
            if (type == "table" && name == "progress" &&
                squeezed(sql) == squeezed(k_create_table)) {
                has_progress = true;
            } else if (type == "index" && name == "sqlite_autoindex_progress_1" && no_sql) {
                // made by SQLite for the primary key
            } else if (foreign.empty()) {
                foreign = type == "table" && name == "progress"
                              ? std::string("table progress has other columns")
                              : "found " + type + " '" + name + "'";
            }
        }
        if (schema.rc() != SQLITE_OK) {
            return fail(schema.rc(), "cannot read schema");
        }
    }
    if (!foreign.empty()) {
        reason = "not the game's own schema: " + foreign;
        return ConnectResult::damaged;
    }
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

    if (load) {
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
        last_rc_ = rc;
        last_write_error_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool SqliteStore::flush_pending() {
    if (pending_.empty()) {
        return true;
    }
    if (db_ == nullptr) {
        return false;
    }
    // After an outage many values may wait: one transaction, one fsync.
    const bool batch = pending_.size() > 1;
    const auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            last_rc_ = rc;
            last_write_error_ = sqlite3_errmsg(db_);
        }
        return rc == SQLITE_OK;
    };
    if (batch && !exec("BEGIN IMMEDIATE")) {
        return false;
    }
    for (const std::string& key : pending_) {
        const std::optional<StoreEntry> entry = mirror_.find(key);
        GM_CHECK(entry, "a pending save names a key the store's mirror does not hold");
        if (!fits_in_a_save(*entry)) {
            continue;  // said so when it was set
        }
        if (!write(*entry)) {
            if (batch) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            return false;
        }
    }
    if (batch && !exec("COMMIT")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    pending_.clear();
    return true;
}

void SqliteStore::note_write_failure(int rc) {
    const SaveProblem problem =
        problem_at(file_, rc, db_ != nullptr ? sqlite3_system_errno(db_) : 0);
    const bool news = status_.saving || status_.problem != problem;
    status_.saving = false;
    status_.problem = problem;
    status_.detail = last_write_error_;
    if (news) {
        // Once per outage: a full disk would otherwise log on every set.
        std::string keys;
        for (const std::string& k : pending_) {
            keys += (keys.empty() ? "'" : ", '") + k + "'";
            if (keys.size() > 200) {
                keys += ", ...";
                break;
            }
        }
        log_error("cannot save " + keys + " to " + file_.string() + ": " +
                  std::string(describe(problem)) + " (" + last_write_error_ +
                  "); keeping it in memory and retrying on later saves");
    }
}

bool SqliteStore::retry_saving() {
    if (status_.problem == SaveProblem::other_instance) {
        return false;
    }
    if (db_ == nullptr) {
        attach(false);
        return db_ != nullptr && status_.saving;
    }
    if (!pending_.empty() && !save_still_there()) {
        // Deleted or replaced under the running game: this connection would
        // go on writing into a file nobody will read. A new save takes
        // every value the game holds.
        log_error("save file " + file_.string() +
                  " was removed or replaced while the game ran; writing a new one with all " +
                  std::to_string(mirror_.entries().size()) + " value(s)");
        disconnect();
        release_lock();
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file_, ec))) {
            // What is left of the removed save would be replayed into the new one.
            for (std::string_view s : k_sidecars) {
                fs::remove(with_suffix(file_, s), ec);
            }
        }
        for (const StoreEntry& e : mirror_.entries()) {
            pending_.insert(e.key);
        }
        // What the game holds is the whole save: an old kept copy beside
        // the missing file is no recovery to resume.
        rewriting_removed_save_ = true;
        attach(false);
        rewriting_removed_save_ = false;
        return db_ != nullptr && status_.saving;
    }
    const std::size_t waiting = pending_.size();
    if (!flush_pending()) {
        note_write_failure(last_rc_);
        if (status_.problem != SaveProblem::disk_full && status_.problem != SaveProblem::in_use) {
            // The file went read-only, was moved or the disk failed under
            // this connection: the next try opens the file afresh.
            disconnect();
        }
        return false;
    }
    if (!status_.saving) {
        status_.saving = true;
        status_.problem = SaveProblem::none;
        status_.detail.clear();
        log_info("saving to " + file_.string() + " works again; " + std::to_string(waiting) +
                 " waiting value(s) written");
    }
    return true;
}

void SqliteStore::save(std::string_view key) {
    pending_.insert(std::string(key));
    if (status_.problem == SaveProblem::other_instance) {
        return;  // said so at open; this copy never writes the other's file
    }
    if (db_ == nullptr && std::chrono::steady_clock::now() - last_attach_ < k_reattach_interval) {
        return;
    }
    retry_saving();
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
    if (key.size() + value.size() > k_max_value_bytes) {
        mirror_.set_string(key, value);
        pending_.erase(std::string(key));
        log_error("the value of '" + std::string(key.substr(0, 64)) + "' is " +
                  std::to_string(value.size()) + " bytes, more than the " +
                  std::to_string(k_max_value_bytes) +
                  " a saved value may hold; it lasts for this run but is not saved");
        return;
    }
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
