/*
 * Runs one set of behaviour checks against both an in-memory and a SQLite-backed progress store,
 * then puts the SQLite file through reopening, a killed writer, damage, a locked database and
 * unusable paths. The shared checks see only the ProgressStore interface, while the file checks
 * usually act on the disk, open or reopen the store there and compare entries() with an expected
 * list in byte order of the keys. A store is destroyed before its file is reopened, so the
 * comparison reads what reached the disk. Log lines are captured in shared state, so a test that
 * counts errors for a later step clears the capture first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store_fixture.h"

namespace engine {

namespace {

using namespace store_testing;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// ---------------------------------------------------------------------------
// Rules every backend follows.

struct MemoryBackend {
    // Takes a directory only to match the signature the typed fixture calls; nothing is stored
    // there.
    static std::unique_ptr<ProgressStore> open(const fs::path&) {
        return std::make_unique<MemoryStore>();
    }
};

struct SqliteBackend {
    static std::unique_ptr<ProgressStore> open(const fs::path& dir) {
        return SqliteStore::open(dir / SqliteStore::k_file_name);
    }
};

// The typed fixture runs each contract test once per backend. Members are built in declaration
// order and destroyed in reverse, so the directory exists before the store opens in it and the
// store closes before the directory object goes.
template <class Backend>
class StoreContractTest : public ::testing::Test {
  protected:
    TempDir dir_;
    QuietLog quiet_;
    std::unique_ptr<ProgressStore> store_ = Backend::open(dir_.path());
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreContractTest, Backends);

// Absence shows only through find() and entries(), because the typed getters give 0 or an empty
// string both for a missing key and for one stored with that value.
TYPED_TEST(StoreContractTest, MissingKeysReadAsDefaults) {
    ProgressStore& s = *this->store_;
    EXPECT_EQ(s.get_int("BestTime"), 0);
    EXPECT_EQ(s.get_string("BestTime"), "");
    EXPECT_EQ(s.find("BestTime"), std::nullopt);
    EXPECT_THAT(s.entries(), IsEmpty());

    // A stored zero or empty string is present, unlike a missing key.
    s.set_int("Laps", 0);
    s.set_string("Name", "");
    EXPECT_EQ(s.find("Laps"), int_entry("Laps", 0));
    EXPECT_EQ(s.find("Name"), string_entry("Name", ""));
    EXPECT_EQ(s.find("BestTime"), std::nullopt);
    EXPECT_THAT(this->store_->entries(), SizeIs(2));
    EXPECT_THAT(captured_errors(), IsEmpty());
}

// Keys go in against their sorted order, so a list in insertion order would fail. Byte order puts
// "RateUs" before "Rateus" because 'U' (0x55) is below 'u' (0x75), and both come before "rateus"
// because 'R' is below 'r'.
TYPED_TEST(StoreContractTest, KeysAreCaseSensitiveAndEntriesSorted) {
    ProgressStore& s = *this->store_;
    s.set_string("rateus", "later");
    s.set_int("Rateus", 2);
    s.set_int("RateUs", 1);

    EXPECT_EQ(s.get_int("RateUs"), 1);
    EXPECT_EQ(s.get_int("Rateus"), 2);
    EXPECT_EQ(s.get_string("rateus"), "later");
    EXPECT_EQ(s.get_int("RATEUS"), 0);
    EXPECT_EQ(s.find("RATEUS"), std::nullopt);
    EXPECT_THAT(s.entries(), ElementsAre(int_entry("RateUs", 1), int_entry("Rateus", 2),
                                         string_entry("rateus", "later")));
}

// A key holds one value of one type. Once "Track" goes from 7 to "quarry", get_int gives the
// default 0 rather than the old 7, and the key still appears once in entries(). The change is
// tried in both directions.
TYPED_TEST(StoreContractTest, SettingTheOtherTypeReplacesTheValue) {
    ProgressStore& s = *this->store_;
    s.set_int("Track", 7);
    s.set_string("Track", "quarry");
    EXPECT_EQ(s.get_int("Track"), 0);
    EXPECT_EQ(s.get_string("Track"), "quarry");
    EXPECT_EQ(s.find("Track"), string_entry("Track", "quarry"));

    s.set_string("Car", "buggy");
    s.set_int("Car", 3);
    EXPECT_EQ(s.get_string("Car"), "");
    EXPECT_EQ(s.get_int("Car"), 3);
    EXPECT_EQ(s.find("Car"), int_entry("Car", 3));

    EXPECT_THAT(keys_of(s.entries()), ElementsAre("Car", "Track"));
}

TYPED_TEST(StoreContractTest, LaterSetOverwritesEarlier) {
    ProgressStore& s = *this->store_;
    s.set_int("Coins", 10);
    s.set_int("Coins", -4);
    s.set_string("Tyre", "soft");
    s.set_string("Tyre", "gravel");
    EXPECT_EQ(s.get_int("Coins"), -4);
    EXPECT_EQ(s.get_string("Tyre"), "gravel");
    EXPECT_THAT(s.entries(), SizeIs(2));
}

// ---------------------------------------------------------------------------
// The SQLite file itself.

class SqliteStoreTest : public ::testing::Test {
  protected:
    // The same path SqliteBackend builds, so tests can damage or inspect the file directly and
    // then open it as a store.
    fs::path file() const { return dir_.path() / SqliteStore::k_file_name; }

    // Finds the files set aside by their name prefix. The -wal and -shm companions are left out,
    // so the size of the result is the number of damaged databases kept. Directory iteration has
    // no defined order, so callers must not depend on which copy comes first.
    std::vector<fs::path> corrupt_copies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    TempDir dir_;
    QuietLog quiet_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenExactly) {
    // Keys that would break SQL built from text prove the parameters are bound.
    // In byte order, as entries() must list them.
    const std::vector<StoreEntry> expected = {
        int_entry("", 1),
        string_entry("\"quoted\"", "it's \"fine\""),
        int_entry("max", INT_MAX),
        int_entry("min", INT_MIN),
        int_entry(std::string("nul\0inside", 10), 2),
        string_entry("unicode", "Gr\xc3\xa4velmoor \xe2\x9c\x93"),
        int_entry("x' OR '1'='1", 3),
        string_entry("x'); DROP TABLE progress; --", "; DELETE FROM progress;"),
    };
    {
        auto store = SqliteStore::open(file());
        // Starts "max" as a string so that the integer written in the loop has to replace the type
        // on disk as well as the value.
        store->set_string("max", "replaced below");
        for (const StoreEntry& e : expected) {
            if (e.type == StoreValueType::integer) {
                store->set_int(e.key, e.int_value);
            } else {
                store->set_string(e.key, e.string_value);
            }
        }
        store->set_int("min", 5);  // overwritten again so the last write must win on disk
        store->set_int("min", INT_MIN);
    }
    // The first store went out of scope above, so these entries can come only from the file, not
    // from values it held in memory.
    auto reopened = SqliteStore::open(file());
    EXPECT_EQ(reopened->entries(), expected);
    EXPECT_THAT(captured_errors(), IsEmpty());
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFolders) {
    const fs::path nested = dir_.path() / "a" / "b" / SqliteStore::k_file_name;
    // The returned store is a temporary that dies at the end of this statement, which closes the
    // file before the next open reads it.
    SqliteStore::open(nested)->set_int("Unlocked", 4);
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(SqliteStore::open(nested)->get_int("Unlocked"), 4);
}

// Collects one int from the pipe, looping because read() may return fewer bytes than asked.
// Returns false at end of file or on an error, and out may then be partly overwritten, so callers
// copy the index only after a true result.
bool read_index(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    std::size_t got = 0;
    while (got < sizeof out) {
        const ssize_t n = read(fd, p + got, sizeof out - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives each index its own value, so a row holding another key's number is noticed. Index 0 gives
// 1, not the default 0, and the largest index, 999,999, gives 6,999,994, well inside int.
int value_for(int i) {
    return i * 7 + 1;
}

// The child reports an index through the pipe only after set_int has returned for it. The parent
// kills it in mid-work and then requires every reported row in the file, so a set that returns
// before its data would survive the process fails here.
TEST_F(SqliteStoreTest, KilledWriterLosesNoAcknowledgedSet) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        auto store = SqliteStore::open(file());
        for (int i = 0; i < 1'000'000; ++i) {
            store->set_int("k" + std::to_string(i), value_for(i));
            // The index is sent after the set, never before, which is what makes it an
            // acknowledgement. _exit leaves without running destructors or the test framework's
            // exit handlers in the forked copy.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                _exit(2);
            }
        }
        _exit(3);  // the parent kills long before this
    }
    // The parent must drop its own write end. Otherwise the draining loop below would never see
    // end of file after the child dies and would block forever.
    close(fds[1]);

    int last = -1;
    int index = 0;
    // Waits for indices 0 to 99, so the kill lands on a writer that is well under way. If the pipe
    // closes early the loop ends and the check on last fails.
    for (int n = 0; n < 100 && read_index(fds[0], index); ++n) {
        last = index;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Acknowledgements still in the pipe were given before the kill too.
    while (read_index(fds[0], index)) {
        last = index;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit code of 2 or 3 would mean the child stopped by itself, and the test would then prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(last, 99);

    auto store = SqliteStore::open(file());
    int first_lost = -1;
    for (int i = 0; i <= last && first_lost < 0; ++i) {
        // find() compares type and value together, and the loop stops at the first mismatch so a
        // failure names one key instead of thousands.
        if (store->find("k" + std::to_string(i)) !=
            int_entry("k" + std::to_string(i), value_for(i))) {
            first_lost = i;
        }
    }
    EXPECT_EQ(first_lost, -1) << "acknowledged up to k" << last;
    EXPECT_THAT(captured_errors(), IsEmpty());
}

// One way to spoil a save. make() writes the bad file at the given path before a store opens it,
// and garbage_wal asks the test to put a junk -wal file beside it.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool garbage_wal;
    int recoverable;  // rows "key1".."keyN" holding 1..N that still read
};

// Found by the test framework through argument lookup, so failure messages show the case name
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases run from bytes that are no database, through valid databases lacking the expected
// table or columns, to the right table with a destroyed page. Only the last has rows to recover.
const DamageCase k_damage_cases[] = {
    {"garbage_bytes",
     [](const fs::path& f) { write_bytes(f, std::string(3000, '\x5a') + "not a save"); }, true, 0},
    {"foreign_database",
     [](const fs::path& f) { run_sql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     false, 0},
    {"wrong_columns",
     [](const fs::path& f) { run_sql(f, "CREATE TABLE progress (key TEXT PRIMARY KEY, v BLOB)"); },
     false, 0},
    {"damaged_table_page",
     [](const fs::path& f) {
         // Fixing the page size at 4096 puts page 2 at byte offset 4096. The 300 rows are too many
         // for one page, so the table's root only points to leaf pages and the rows themselves lie
         // elsewhere.
         run_sql(f,
                 "PRAGMA page_size=4096;"
                 "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "ivalue INTEGER, svalue TEXT);"
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300)"
                 " INSERT INTO progress SELECT 'key' || x, 0, x, NULL FROM c;");
         std::string bytes = read_bytes(f);
         // More than 8192 bytes means page 2 is complete and more pages follow, so the replacement
         // below keeps the file's length.
         ASSERT_GT(bytes.size(), 8192u);
         bytes.replace(4096, 4096, std::string(4096, '\xab'));  // page 2: the table's root
         write_bytes(f, bytes);
     },
     // The leaves below the lost root still hold every row.
     false, 300},
};

class SqliteDamageTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteDamageTest, DamagedSaveIsKeptAsideAndReplacedByAFreshOne) {
    GetParam().make(file());
    // Read before the store opens, because opening moves the damaged file away and puts a fresh
    // one at the same path.
    const std::string original = read_bytes(file());
    const fs::path wal = fs::path(file().string() + "-wal");
    const std::string wal_bytes = "stale wal frames";
    if (GetParam().garbage_wal) {
        write_bytes(wal, wal_bytes);
    }

    std::vector<StoreEntry> recovered;
    for (int i = 1; i <= GetParam().recoverable; ++i) {
        recovered.push_back(int_entry("key" + std::to_string(i), i));
    }
    // Numeric order is not key order: "key10" and "key100" sort before "key2", and entries() lists
    // keys by bytes.
    std::sort(recovered.begin(), recovered.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(store->entries(), recovered);
        EXPECT_TRUE(store->status().set_aside);
        EXPECT_EQ(store->status().recovered, GetParam().recoverable);
        EXPECT_TRUE(store->status().saving);
        store->set_int("Unlocked", 2);
    }
    // 'U' sorts before 'k', so the new key belongs at the front of the list, and this also holds
    // when nothing was recovered.
    recovered.insert(recovered.begin(), int_entry("Unlocked", 2));

    const std::vector<LogLine> errors = captured_errors();
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0].text, HasSubstr(file().string()));

    const std::vector<fs::path> copies = corrupt_copies();
    ASSERT_THAT(copies, SizeIs(1));
    // Compared as a bool: a failure should not dump kilobytes of save file.
    EXPECT_TRUE(read_bytes(copies[0]) == original) << copies[0] << " differs from the damaged file";
    // The single error line must name both the damaged file and the copy, so a player can find the
    // old save.
    EXPECT_THAT(errors[0].text, HasSubstr(copies[0].filename().string()));
    if (GetParam().garbage_wal) {
        EXPECT_TRUE(read_bytes(copies[0].string() + "-wal") == wal_bytes);
    }

    // The fresh file is a working save from now on.
    log().clear_capture();
    EXPECT_EQ(SqliteStore::open(file())->entries(), recovered);
    EXPECT_THAT(captured_errors(), IsEmpty());
    EXPECT_THAT(corrupt_copies(), SizeIs(1));
}

// Damages the same path twice, so the second copy needs a name of its own. Each opened store is a
// temporary and is closed before the next write to the file.
TEST_P(SqliteDamageTest, EarlierDamagedCopyIsNeverOverwritten) {
    GetParam().make(file());
    const std::string first = read_bytes(file());
    SqliteStore::open(file());
    ASSERT_THAT(corrupt_copies(), SizeIs(1));
    // Damaged again within the same second: both copies must survive.

    const std::string second = "second garbage, also not a database at all.........";
    write_bytes(file(), second);
    SqliteStore::open(file());

    const std::vector<fs::path> copies = corrupt_copies();
    ASSERT_THAT(copies, SizeIs(2));
    const std::string a = read_bytes(copies[0]);
    const std::string b = read_bytes(copies[1]);
    // Either order is accepted because the directory listing does not say which copy was made
    // first.
    EXPECT_TRUE((a == first && b == second) || (a == second && b == first));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteDamageTest, ::testing::ValuesIn(k_damage_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SqliteStoreTest, FailedWriteKeepsValueAndIsRetriedAfterNextSave) {
    auto store = SqliteStore::open(file());
    store->set_int("Coins", 1);

    // Another connection holding the write lock makes our writes fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the sets
    // below meet a locked database.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->set_int("Coins", 50);
    store->set_string("Livery", "rust");
    // The store must answer with the new values although neither could be written yet.
    EXPECT_EQ(store->get_int("Coins"), 50);
    EXPECT_EQ(store->get_string("Livery"), "rust");
    const std::vector<LogLine> errors = captured_errors();
    ASSERT_THAT(errors, SizeIs(1));  // one line per outage, not per set
    EXPECT_THAT(errors[0].text, HasSubstr("Coins"));
    EXPECT_THAT(errors[0].text, HasSubstr(file().string()));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The lock is free again, so this save has a chance to carry the two failed ones with it.
    // Resetting the store closes it, and the reopened file must then hold all three keys.
    store->set_int("Fuel", 9);
    store.reset();

    EXPECT_EQ(SqliteStore::open(file())->entries(),
              (std::vector{int_entry("Coins", 50), int_entry("Fuel", 9),
                           string_entry("Livery", "rust")}));
    EXPECT_THAT(captured_errors(), SizeIs(1));
}

// In the first case a regular file stands where a parent folder is needed; in the second a
// non-empty folder stands where the database should be. Both must still give a usable store and
// exactly one error naming the path.
TEST_F(SqliteStoreTest, UnopenableLocationRunsFromMemoryAndTouchesNothing) {
    struct Case {
        const char* name;
        fs::path file;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"parent is a file", dir_.path() / "blocker" / "progress.db",
         [](const fs::path& f) { write_bytes(f.parent_path(), "x"); }},
        {"path is a folder", dir_.path() / "folder.db",
         [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so without this the second would also count the first
        // one's error.
        log().clear_capture();
        c.make(c.file);
        auto store = SqliteStore::open(c.file);
        ASSERT_NE(store, nullptr);
        store->set_int("Laps", 3);
        EXPECT_EQ(store->get_int("Laps"), 3);
        const std::vector<LogLine> errors = captured_errors();
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0].text, HasSubstr(c.file.string()));
        EXPECT_THAT(corrupt_copies(), IsEmpty());
    }
    // Had the folder been moved aside or replaced, this path would be gone.
    EXPECT_TRUE(fs::is_directory(dir_.path() / "folder.db" / "inside"));
}

// Restores an environment variable on scope exit.
class EnvGuard {
  public:
    // Copies the text, since a later setenv may invalidate the pointer getenv returned. An empty
    // old_ means the variable was unset, which differs from being set to an empty string.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            old_ = v;
        }
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // A null value removes the variable, so a table row can tell unset from empty.
    void set(const char* value) const {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty XDG_DATA_HOME counts as unset, so both the "" and the null row fall back to
// .local/share under HOME.
TEST(SqliteStoreDataDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ada", "/xdg/data/gravelmoor"},
        {"", "/home/ada", "/home/ada/.local/share/gravelmoor"},
        {nullptr, "/home/ada", "/home/ada/.local/share/gravelmoor"},
    };
    // Both guards stand outside the loop, so the original values come back once, after the last
    // case.
    const EnvGuard xdg("XDG_DATA_HOME");
    const EnvGuard home("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg != nullptr ? c.xdg : "(unset)");
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(SqliteStore::default_data_dir("gravelmoor"), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace engine
