// The save survives what players' machines do to it: damage, files from
// elsewhere, read-only folders, full disks, locks and a second copy of the
// game.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/save_reading.h"
#include "engine/store/sqlite_store.h"
#include "engine/store_fixture.h"

namespace engine {
namespace {

using namespace store_testing;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Appends to the whole path instead of replacing an extension, because SQLite names its companion
// files that way: "x.db" with "-shm" gives "x.db-shm" in the same folder.
fs::path sidecar(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// Finds the kept copies by the ".corrupt-" in their names and skips the -wal and -shm files beside
// them, so that one set-aside save counts once. The order is that of the directory iterator, which
// is unspecified, so callers check that there is exactly one before they use index 0.
std::vector<fs::path> set_aside_copies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            out.push_back(e.path());
        }
    }
    return out;
}

// The rows of a file as a plain SQLite connection sees them.
std::map<std::string, StoreEntry> rows_of(const fs::path& file) {
    // Return codes are not looked at here: if the open or the prepare fails, there is no
    // statement, sqlite3_step does not return SQLITE_ROW and the map comes back empty. A caller
    // therefore sees an unreadable file as a wrong row count.
    std::map<std::string, StoreEntry> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, ivalue, svalue FROM progress", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Type 0 keeps its value in ivalue, any other type is read as text from svalue. A row
        // ('TotalEarning', 0, 900, NULL) thus becomes the integer entry 900.
        if (sqlite3_column_int(s, 1) == 0) {
            out[key] = int_entry(key, sqlite3_column_int(s, 2));
        } else {
            out[key] = string_entry(key, reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// A save as the game writes it: `rows` values, every third one a string
// long enough that 300 rows make a file of about 45 KB.
std::vector<StoreEntry> write_game_save(const fs::path& file, int rows) {
    std::vector<StoreEntry> written;
    // The store is a local, so it is closed when the function returns. Callers rely on that, since
    // they damage or inspect the file's bytes directly afterwards.
    auto store = SqliteStore::open(file);
    for (int i = 0; i < rows; ++i) {
        const std::string key = "Key" + std::to_string(i);
        if (i % 3 == 0) {
            std::string text = "value " + std::to_string(i) + " ";
            // Pads to exactly 240 bytes with a letter that changes with the row: row 27 is "value
            // 27 " (9 bytes) followed by 231 times 'b', as 27 % 26 is 1. The number in front keeps
            // texts distinct even where the letter repeats.
            text.resize(240, static_cast<char>('a' + i % 26));
            store->set_string(key, text);
            written.push_back(string_entry(key, text));
        } else {
            store->set_int(key, i * 1000 + 7);
            // Each integer belongs to one key (Key1 holds 1007, Key2 holds 2007), so a recovery
            // that attached a value to the wrong key would fail the comparison. The list is in
            // writing order, not in key order.
            written.push_back(int_entry(key, i * 1000 + 7));
        }
    }
    return written;
}

// Gives each test a folder of its own, so the copies counted by set_aside_copies can only come
// from that test.
class StoreRecoveryTest : public ::testing::Test {
  protected:
    fs::path file() const { return dir_.path() / SqliteStore::k_file_name; }

    TempDir dir_;
    QuietLog quiet_;
};

// ---------------------------------------------------------------------------
// Salvage: a damaged or foreign save is kept aside and what reads comes back.

struct SalvageCase {
    const char* name;
    // Damages the save; returns the rows that must come back exactly (for
    // truncation, those a plain reader of the damaged file still sees).
    void (*damage)(const fs::path& file);
    int rows;
    int at_least;        // rows that must be recovered
    const char* reason;  // in the log line
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SalvageCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SalvageCase& c, std::ostream* os) {
    *os << c.name;
}

// Each damage function runs on a closed save and may use fatal assertions, because it returns
// void. Such an assertion leaves only the damage function, and the test goes on after it. The
// cases that add to the schema leave the rows intact and so demand all of them back; truncation
// may cost up to 10 of 300.
const SalvageCase k_salvage_cases[] = {
    {"truncated",
     [](const fs::path& f) {
         std::string bytes = read_bytes(f);
         // The bounds tie the case to the file size that write_game_save produces. If the row
         // format or the row count changes, cutting 1000 bytes would hurt a different share of the
         // file, and the limit of 290 rows would have to be worked out again.
         ASSERT_GT(bytes.size(), 40'000u);
         ASSERT_LT(bytes.size(), 50'000u);
         bytes.resize(bytes.size() - 1000);
         write_bytes(f, bytes);
     },
     300, 290, "integrity check"},
    {"extra_column", [](const fs::path& f) { run_sql(f, "ALTER TABLE progress ADD note TEXT"); },
     300, 300, "table progress has other columns"},
    {"view",
     [](const fs::path& f) { run_sql(f, "CREATE VIEW everything AS SELECT * FROM progress"); }, 300,
     300, "found view 'everything'"},
    {"trigger",
     [](const fs::path& f) {
         // One trigger for inserts and one for updates, so that writing a row would set one off
         // whether the store adds it or changes it. Either would leave just the row being written.
         run_sql(f,
                 "CREATE TRIGGER wipe AFTER INSERT ON progress BEGIN "
                 "DELETE FROM progress WHERE key <> NEW.key; END;"
                 "CREATE TRIGGER wipe_too AFTER UPDATE ON progress BEGIN "
                 "DELETE FROM progress WHERE key <> NEW.key; END;");
     },
     306, 306, "found trigger 'wipe'"},
    {"other_table",
     [](const fs::path& f) {
         run_sql(f, "CREATE TABLE extra (x INTEGER); INSERT INTO extra VALUES (1)");
     },
     300, 300, "found table 'extra'"},
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class SalvageTest : public StoreRecoveryTest, public ::testing::WithParamInterface<SalvageCase> {};

// Follows one damaged save through three stages: the open that recovers it, the kept copy on disk,
// and a second open that must find an ordinary save. The expected rows come from what was written
// before the damage, not from the damaged file.
TEST_P(SalvageTest, KeepsTheFileAsideAndRecoversEveryRowThatReads) {
    const SalvageCase& c = GetParam();
    const std::vector<StoreEntry> written = write_game_save(file(), c.rows);
    std::map<std::string, StoreEntry> original;
    for (const StoreEntry& e : written) {
        original[e.key] = e;
    }
    c.damage(file());
    // Taken after the damage and before the open, so it can be compared with the kept copy byte
    // for byte. Opening the file with SQLite in between could change it.
    const std::string damaged = read_bytes(file());

    // Lives outside the block because the rows are compared again after the store has closed and
    // the file has been reopened.
    std::vector<StoreEntry> recovered;
    {
        auto store = SqliteStore::open(file());
        const SaveStatus& st = store->status();
        EXPECT_TRUE(st.set_aside);
        EXPECT_TRUE(st.saving);
        EXPECT_THAT(st.damage, HasSubstr(c.reason));
        recovered = store->entries();
        // A lower bound, as truncation may lose rows; the loop below makes sure that what did come
        // back is right. The status must count the same rows as entries() returns.
        EXPECT_GE(recovered.size(), static_cast<std::size_t>(c.at_least));
        EXPECT_EQ(st.recovered, static_cast<int>(recovered.size()));
        // Nothing made up: each recovered value is the one written.
        for (const StoreEntry& e : recovered) {
            ASSERT_TRUE(original.contains(e.key)) << e.key;
            EXPECT_EQ(e, original[e.key]);
        }
        const std::vector<LogLine> errors = captured_errors();
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0].text,
                    HasSubstr("recovered " + std::to_string(recovered.size()) + " of "));
        // The first write into the fresh file: a trigger brought along would
        // run here and wipe the rest.
        store->set_int("Key0", 1);
        // Key0 changes a row that exists and Fresh adds one, so both kinds of write reach the new
        // file.
        store->set_int("Fresh", 1);
    }

    const std::vector<fs::path> copies = set_aside_copies(dir_.path());
    ASSERT_THAT(copies, SizeIs(1));
    EXPECT_TRUE(read_bytes(copies[0]) == damaged) << "the kept copy was changed";

    auto reopened = SqliteStore::open(file());
    EXPECT_FALSE(reopened->status().set_aside);
    // One more than recovered, because Fresh is new and Key0 merely changed: 300 recovered rows
    // give 301. This counts on Key0 being among the recovered rows; if it were lost, the writes
    // above would add two.
    EXPECT_EQ(reopened->entries().size(), recovered.size() + 1);
    EXPECT_EQ(reopened->get_int("Fresh"), 1);
    EXPECT_EQ(reopened->get_int("Key0"), 1);
    if (recovered.size() > 1) {
        // Checks a row that was recovered but not written since, to show that it reached the disk
        // and not just memory. It holds as long as Key0, which was overwritten above, is not the
        // entry at index 1.
        EXPECT_EQ(reopened->find(recovered[1].key), recovered[1]);
    }
    // Still one copy: the second open must not have set the fresh file aside as well.
    EXPECT_THAT(set_aside_copies(dir_.path()), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SalvageTest, ::testing::ValuesIn(k_salvage_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Looks for traces of the trigger in both files. Had it run in the old save, the table fired would
// hold rows; had it come along into the new one, writing Coins would have deleted the 306 others.
TEST_F(StoreRecoveryTest, TriggerInAForeignSaveNeverRuns) {
    write_game_save(file(), 306);
    // Counts every time it fires, in a table of its own.
    run_sql(file(),
            "CREATE TABLE fired (n INTEGER);"
            "CREATE TRIGGER wipe AFTER INSERT ON progress BEGIN "
            "INSERT INTO fired VALUES (1); DELETE FROM progress WHERE key <> NEW.key; END;");
    {
        auto store = SqliteStore::open(file());
        EXPECT_THAT(store->entries(), SizeIs(306));
        store->set_int("Coins", 5);
    }
    const std::vector<fs::path> copies = set_aside_copies(dir_.path());
    ASSERT_THAT(copies, SizeIs(1));
    EXPECT_THAT(rows_of(copies[0]), SizeIs(306));
    // The 306 recovered rows and Coins. The store is closed by now, so the plain reader sees its
    // final state.
    EXPECT_THAT(rows_of(file()), SizeIs(307));
    sqlite3* db = nullptr;
    // Opened read-only, so that counting cannot itself alter the evidence in the kept copy.
    ASSERT_EQ(sqlite3_open_v2(copies[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM fired", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Feeds scan_save_pages bytes in memory, without SQLite or a store in between. The first part
// demands exact results from a save without its root page, the second that arbitrary input returns
// at all and yields no more rows than were ever written.
TEST(SaveReading, PageWalkFindsRowsPastAnOverwrittenRootAndIgnoresGarbage) {
    const TempDir dir;
    const QuietLog quiet;
    const fs::path f = dir.path() / "walk.db";
    const std::vector<StoreEntry> written = write_game_save(f, 300);
    // SQLite numbers pages from 1, so with pages of 4096 bytes page 2 covers bytes 4096 to 8191.
    // All 300 rows can still be expected only while the root holds none itself, which means the
    // table must be too large for one page.
    std::string bytes = read_bytes(f);
    // Page 2 is the table's root; without it SQLite cannot reach any row.
    bytes.replace(4096, 4096, std::string(4096, '\x5a'));
    const SaveReading walked = scan_save_pages(bytes);
    std::vector<StoreEntry> sorted = written;
    // The walk returns entries ordered by key as text, while the save was written by number:
    // "Key10" sorts before "Key2".
    std::sort(sorted.begin(), sorted.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    EXPECT_EQ(walked.entries, sorted);

    // The inputs are nothing at all, a 15-byte piece of the 16-byte file header, a long run of
    // 0xff, and one whole page followed by 4 bytes of the next. The last has a genuine header that
    // promises more pages than the data holds.
    for (const std::string& junk : {std::string(), std::string("SQLite format 3"),
                                    std::string(100000, '\xff'), bytes.substr(0, 4100)}) {
        const SaveReading r = scan_save_pages(junk);
        EXPECT_LE(r.entries.size(), 300u);
    }
}

// ---------------------------------------------------------------------------
// Saves that read but cannot be written.

// Takes from this process what lets root ignore file permissions (reading,
// writing and searching whatever the modes say), so that a read-only file
// or folder refuses it as it refuses a player. Root keeps its own user:
// files it made stay its own, and the folders above the test's, which may
// be reachable by root alone (a temporary folder of mode 0700), stay
// reachable.
bool drop_permission_override() {
    // Version 3 of the interface spreads the capabilities over two 32-bit words, hence an array
    // for the data. The 0 is the process id and stands for the caller.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // The capability number picks the word by division and the bit by remainder:
        // CAP_DAC_OVERRIDE is 1, so it is bit 1 of word 0, mask 0x2.
        const auto bit = static_cast<std::uint32_t>(1u << (cap % 32));
        data[cap / 32].effective &= ~bit;
        // Clearing the permitted set as well means that the process cannot raise the capability
        // again. The change is for good, which is why as_unprivileged makes it in a child.
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// Runs `body` where file permissions hold: as it is for an ordinary user,
// and for root in a child process without the override. Returns false when
// `body` failed an expectation.
bool as_unprivileged(const std::function<void()>& body) {
    // For an ordinary user the body runs in the test process itself. HasFailure covers the whole
    // test so far, so an expectation that failed before this call also makes the result false; a
    // forked child inherits that state too.
    if (geteuid() != 0) {
        body();
        return !::testing::Test::HasFailure();
    }
    // Text still in the buffer would be copied into the child by fork and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (!drop_permission_override()) {
            std::fprintf(stderr, "could not drop the permission override: %s\n",
                         std::strerror(errno));
            std::fflush(stderr);
            _exit(3);
        }
        // For root, what the body changes in memory stays in the child; just its files and the
        // exit status reach the parent. A test must therefore check inside the body whatever it
        // computes there.
        body();
        std::fflush(stdout);
        // _exit skips destructors and stdio buffers. The first keeps the child from cleaning up a
        // fixture that the parent still uses, the second is why the output is flushed by hand.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as a failure, just like one that exits with another code
    // than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Tells whether an error message puts the blame on the save. Tests for outages such as a lock or a
// full disk use it to make sure that a healthy file is not called damaged. The search is
// case-sensitive.
bool blames_the_file(const std::vector<LogLine>& errors) {
    return std::any_of(errors.begin(), errors.end(), [](const LogLine& l) {
        return l.text.find("damaged") != std::string::npos ||
               l.text.find("integrity") != std::string::npos;
    });
}

TEST_F(StoreRecoveryTest, ReadOnlyFolderOrFileLoadsTheSaveAndSavesOnceWritable) {
    struct Case {
        const char* name;
        bool folder;  // else the file
    };
    for (const Case c : {Case{"folder", true}, Case{"file", false}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the modes set for one do not affect the other. The
        // folder does not exist yet; opening the store has to create it.
        const fs::path dir = dir_.path() / c.name;
        const fs::path f = dir / SqliteStore::k_file_name;
        {
            auto store = SqliteStore::open(f);
            store->set_int("UnlockedLevel", 7);
            store->set_string("GameOver", "LevelComplete");
        }
        EXPECT_TRUE(as_unprivileged([&] {
            // Drops what was logged during the setup, so the check on error messages sees the
            // read-only run alone.
            log().clear_capture();
            const fs::path locked = c.folder ? dir : f;
            ASSERT_EQ(::chmod(locked.c_str(), c.folder ? 0555 : 0444), 0);
            // Reference for the check that loading and playing on leave the file's bytes alone
            // while it is locked.
            const std::string before = read_bytes(f);
            {
                auto store = SqliteStore::open(f);
                EXPECT_EQ(store->get_int("UnlockedLevel"), 7);
                EXPECT_EQ(store->get_string("GameOver"), "LevelComplete");
                EXPECT_FALSE(store->status().saving);
                EXPECT_EQ(store->status().problem, SaveProblem::read_only);
                store->set_int("UnlockedLevel", 8);  // playing on from memory
                EXPECT_EQ(store->get_int("UnlockedLevel"), 8);
                EXPECT_FALSE(store->retry_saving());
                EXPECT_FALSE(blames_the_file(captured_errors()));
                EXPECT_THAT(set_aside_copies(dir), IsEmpty());
                EXPECT_TRUE(read_bytes(f) == before);

                // Writable again during the same run: the waiting value goes out.
                ASSERT_EQ(::chmod(locked.c_str(), c.folder ? 0755 : 0644), 0);
                // The same store that refused a moment ago must now succeed, without being
                // reopened. The reopened one then finds 8, the value that had lived in memory.
                EXPECT_TRUE(store->retry_saving());
                EXPECT_TRUE(store->status().saving);
            }
            auto reopened = SqliteStore::open(f);
            EXPECT_EQ(reopened->get_int("UnlockedLevel"), 8);
            EXPECT_TRUE(reopened->status().saving);
        }));
    }
}

TEST_F(StoreRecoveryTest, DamagedSaveInAReadOnlyFolderStillLoadsWhatReads) {
    const fs::path dir = dir_.path() / "locked";
    const fs::path f = dir / SqliteStore::k_file_name;
    write_game_save(f, 300);
    std::string bytes = read_bytes(f);
    bytes.resize(bytes.size() - 1000);
    write_bytes(f, bytes);
    EXPECT_TRUE(as_unprivileged([&] {
        // Without write permission on the folder, the save can be neither renamed nor joined by a
        // fresh file. What remains is to read the rows into memory and leave the damaged file
        // where it is.
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        auto store = SqliteStore::open(f);
        const SaveStatus& st = store->status();
        EXPECT_FALSE(st.saving);
        EXPECT_EQ(st.problem, SaveProblem::read_only);
        EXPECT_GE(store->entries().size(), 290u);
        EXPECT_TRUE(read_bytes(f) == bytes);
        EXPECT_THAT(set_aside_copies(dir), IsEmpty());
        // Gives the folder its write permission back so that the fixture can delete what is
        // inside.
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    }));
}

TEST_F(StoreRecoveryTest, StaleReadOnlyShmFromAReadOnlyRunIsRepaired) {
    {
        auto store = SqliteStore::open(file());
        store->set_int("TotalEarning", 450);
    }
    EXPECT_TRUE(as_unprivileged([&] {
        // What an earlier run on a read-only save left: a -shm with the
        // file's read-only mode, kept by a WAL that was never folded back.
        ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
        // A read-only connection cannot fold the WAL back when it closes, so its companion files
        // stay behind. That produces the leftover with SQLite's own means instead of a file made
        // by hand.
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM progress", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(reader);
        ASSERT_TRUE(fs::exists(sidecar(file(), "-shm")));
        // Holds only without root's override, because otherwise access() would grant writing
        // whatever the mode says.
        ASSERT_NE(::access(sidecar(file(), "-shm").c_str(), W_OK), 0);
        ASSERT_EQ(::chmod(file().c_str(), 0644), 0);

        // The fault as it was: with that -shm, a writable file still refuses writes.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
        const int rc =
            sqlite3_exec(writer, "UPDATE progress SET ivalue = 1", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        // The low byte is the primary result code; SQLite puts details in the bits above.
        // SQLITE_READONLY_DIRECTORY, for example, is 1544, and 1544 & 0xff is 8, SQLITE_READONLY.
        // The update has to fail here, or the 450 expected below would already be 1.
        ASSERT_EQ(rc & 0xff, SQLITE_READONLY) << sqlite3_errstr(rc);

        // Two runs, to show that the repair lasts: the first reads 450 and writes 451, the second
        // reads 451 and writes 452, which the final open must find.
        for (int run = 0; run < 2; ++run) {
            auto store = SqliteStore::open(file());
            EXPECT_TRUE(store->status().saving);
            EXPECT_EQ(store->get_int("TotalEarning"), 450 + run);
            store->set_int("TotalEarning", 451 + run);
            EXPECT_TRUE(store->status().saving) << store->status().detail;
            EXPECT_EQ(store->unsaved(), 0u);
        }
        EXPECT_EQ(SqliteStore::open(file())->get_int("TotalEarning"), 452);
    }));
}

TEST_F(StoreRecoveryTest, ReadOnlyRunLeavesNothingThatBlocksTheNextOne) {
    {
        auto store = SqliteStore::open(file());
        store->set_int("Vehicle", 3);
    }
    EXPECT_TRUE(as_unprivileged([&] {
        ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
        // The temporary store is destroyed at the end of this statement, so the read-only run is
        // over before the mode changes back.
        EXPECT_EQ(SqliteStore::open(file())->get_int("Vehicle"), 3);
        ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
        auto store = SqliteStore::open(file());
        store->set_int("Vehicle", 4);
        EXPECT_TRUE(store->status().saving) << store->status().detail;
        // Closes the store first, so that the next open reads what reached the file and does not
        // meet a store still in use.
        store.reset();
        EXPECT_EQ(SqliteStore::open(file())->get_int("Vehicle"), 4);
    }));
}

TEST_F(StoreRecoveryTest, LockHeldByAnotherProgramDoesNotHideTheSave) {
    // A save in rollback-journal mode (as another tool may leave it) with an
    // exclusive lock held: nothing can read it through SQLite's locks.
    run_sql(file(),
            "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "ivalue INTEGER, svalue TEXT);"
            "INSERT INTO progress VALUES ('TotalEarning', 0, 900, NULL), "
            "('GameOver', 1, NULL, 'Crash');");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE shuts out readers in rollback-journal mode, and locking_mode=EXCLUSIVE makes
    // the connection keep its lock beyond the transaction.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(store->get_int("TotalEarning"), 900);
        EXPECT_EQ(store->get_string("GameOver"), "Crash");
        EXPECT_FALSE(store->status().saving);
        EXPECT_EQ(store->status().problem, SaveProblem::in_use);
        EXPECT_FALSE(blames_the_file(captured_errors()));
        store->set_int("TotalEarning", 1050);

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // COMMIT alone would not let go of the lock under locking_mode=EXCLUSIVE. Closing the
        // connection does, so it has to come before the retry.
        sqlite3_close(other);
        EXPECT_TRUE(store->retry_saving()) << store->status().detail;
    }
    EXPECT_THAT(set_aside_copies(dir_.path()), IsEmpty());
    auto reopened = SqliteStore::open(file());
    EXPECT_EQ(reopened->get_int("TotalEarning"), 1050);
    EXPECT_EQ(reopened->get_string("GameOver"), "Crash");
}

// A backup tool or an editor flocks the save for a while: that is no copy
// of the game, and saving resumes once it lets go.
TEST_F(StoreRecoveryTest, FlockByAnotherProgramIsRetriedLikeAnyHeldLock) {
    SqliteStore::open(file())->set_int("TotalEarning", 150);
    const int other = ::open(file().c_str(), O_RDONLY);
    // LOCK_NB makes a lock that cannot be had fail the test at once instead of hanging it.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(store->get_int("TotalEarning"), 150);
        EXPECT_EQ(store->status().problem, SaveProblem::in_use);
        store->set_int("TotalEarning", 300);
        EXPECT_FALSE(store->retry_saving());
        ::close(other);
        // The close above dropped the flock, as it was the sole descriptor of that open file. The
        // same store can now write the 300 it held in memory.
        EXPECT_TRUE(store->retry_saving()) << store->status().detail;
    }
    EXPECT_EQ(SqliteStore::open(file())->get_int("TotalEarning"), 300);
}

TEST_F(StoreRecoveryTest, SaveRemovedWhileRunningIsWrittenAgainWithEverything) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        // Starts each round from an empty folder, or the second would find the save of the first.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        {
            auto store = SqliteStore::open(file());
            store->set_int("TotalEarning", 150);
            store->set_string("GameOver", "Crash");
            // On Linux the store's open descriptor still works after this, so writes could succeed
            // into a file that no longer has a name. The next write must notice that and put the
            // earlier values into the new file too.
            fs::remove(file());
            if (replaced) {
                // Now the path exists again but names a different, empty file, so a check for mere
                // existence would not notice the change.
                write_bytes(file(), "");
            }
            store->set_int("Vehicle2", 1);
            EXPECT_TRUE(store->status().saving) << store->status().detail;
        }
        auto reopened = SqliteStore::open(file());
        EXPECT_EQ(reopened->get_int("TotalEarning"), 150);
        EXPECT_EQ(reopened->get_string("GameOver"), "Crash");
        EXPECT_EQ(reopened->get_int("Vehicle2"), 1);
    }
}

TEST_F(StoreRecoveryTest, SecondCopyOfTheGameReadsButNeverWrites) {
    int to_child[2];
    int to_parent[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    // Forks before either process has opened the store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The first copy: plays, waits while the second starts, plays on.
        auto store = SqliteStore::open(file());
        store->set_int("TotalEarning", 300);
        char c = 'r';
        // The byte to the parent says that 300 is written; the read then blocks until the parent
        // has finished its checks. This fixes the order of the two copies without relying on
        // timing.
        if (write(to_parent[1], &c, 1) != 1 || read(to_child[0], &c, 1) != 1) {
            _exit(2);
        }
        store->set_int("TotalEarning", 450);
        // _exit runs no destructors, so the store is closed explicitly to end the first copy as a
        // normal run does.
        store.reset();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(to_parent[0], &c, 1), 1);
    {
        auto second = SqliteStore::open(file());
        EXPECT_EQ(second->get_int("TotalEarning"), 300);
        EXPECT_EQ(second->status().problem, SaveProblem::other_instance);
        EXPECT_FALSE(second->status().saving);
        const std::vector<LogLine> errors = captured_errors();
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0].text, HasSubstr("another copy of the game"));
        EXPECT_FALSE(blames_the_file(errors));
        second->set_int("TotalEarning", 99'999);
        second->set_int("Vehicle2", 1);
        EXPECT_FALSE(second->retry_saving());

        // Lets the first copy go on to write 450 and waits for its end, so the last write of the
        // second copy happens when nobody else holds the save.
        ASSERT_EQ(write(to_child[1], &c, 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The first copy has gone; this one still writes nothing.
        second->set_int("TotalEarning", 100'000);
    }
    auto reopened = SqliteStore::open(file());
    // 450 is the last value of the first copy. Neither 99,999 nor 100,000 may appear, not even
    // through the closing of the second store.
    EXPECT_EQ(reopened->get_int("TotalEarning"), 450);
    EXPECT_EQ(reopened->find("Vehicle2"), std::nullopt);
    EXPECT_THAT(set_aside_copies(dir_.path()), IsEmpty());
}

// ---------------------------------------------------------------------------
// A full disk, simulated under SQLite: writes fail with SQLITE_FULL while
// `full` is set, everything else goes to the real file system.

struct FullDisk {
    // All state is static because SQLite takes plain function pointers, and the lambdas below can
    // capture nothing. It follows that one FullDisk may exist at a time.
    static inline bool full = false;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, which is cast back to
        // File.
        sqlite3_file base;
        // The real file object lies directly behind this one, in the same block of memory that
        // SQLite allocates.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    FullDisk() {
        // Asks for the default file system layer. With another FullDisk alive this would return
        // the shim itself, and its calls would forward to themselves without end.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "gm-full-disk";
        // Tells SQLite how much memory to allocate for each open file: this wrapper plus whatever
        // the real layer needs behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
            File* file = reinterpret_cast<File*>(f);
            const int rc = real->xOpen(real, name, file->real(), flags, out);
            // SQLite calls xClose on a file whose methods are set, even if opening it failed.
            // Mirroring the real file's null keeps it from closing something that was not opened.
            file->base.pMethods = file->real()->pMethods != nullptr ? &methods : nullptr;
            return rc;
        };
        // Version 2 adds the shared-memory methods that WAL mode uses, version 3 adds xFetch and
        // xUnfetch. SQLite calls them on the strength of this number, so they all have to be
        // filled in below.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // Writing is the one operation that fails; reading, locking and syncing go on as
            // usual, much as on a disk without space. The flag is read at each write, so a test
            // can free the disk under an open store.
            return full ? SQLITE_FULL : inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return inner(f)->pMethods->xTruncate(inner(f), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            return inner(f)->pMethods->xSync(inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return inner(f)->pMethods->xFileSize(inner(f), n);
        };
        methods.xLock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xLock(inner(f), l);
        };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xUnlock(inner(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return inner(f)->pMethods->xFileControl(inner(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return inner(f)->pMethods->xSectorSize(inner(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
            return inner(f)->pMethods->xShmMap(inner(f), pg, sz, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int off, int n, int flags) {
            return inner(f)->pMethods->xShmLock(inner(f), off, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int del) {
            return inner(f)->pMethods->xShmUnmap(inner(f), del);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return inner(f)->pMethods->xFetch(inner(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return inner(f)->pMethods->xUnfetch(inner(f), o, p);
        };
        // The 1 makes this the default, so a store opened from now on uses it without being told.
        // Connections opened earlier keep the real layer.
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FullDisk() {
        full = false;
        sqlite3_vfs_unregister(&vfs);
        // Removing the default leaves SQLite to pick any other layer in its place, so the real one
        // is made the default again explicitly.
        sqlite3_vfs_register(real, 1);
    }
};

TEST_F(StoreRecoveryTest, FullDiskKeepsPlayingAndSavesOnceSpaceIsFreed) {
    const FullDisk disk;
    {
        auto store = SqliteStore::open(file());
        store->set_int("TotalEarning", 150);
    }
    FullDisk::full = true;
    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(store->get_int("TotalEarning"), 150);
        store->set_int("TotalEarning", 300);
        store->set_string("GameOver", "LevelComplete");
        EXPECT_EQ(store->get_int("TotalEarning"), 300);
        EXPECT_FALSE(store->status().saving);
        EXPECT_EQ(store->status().problem, SaveProblem::disk_full);
        // One for each of the two keys set since the disk filled up.
        EXPECT_EQ(store->unsaved(), 2u);
        EXPECT_FALSE(store->retry_saving());
        const std::vector<LogLine> errors = captured_errors();
        ASSERT_THAT(errors, SizeIs(1));  // once per outage
        EXPECT_THAT(errors[0].text, HasSubstr("the disk is full"));
        EXPECT_FALSE(blames_the_file(errors));

        FullDisk::full = false;
        EXPECT_TRUE(store->retry_saving());
        EXPECT_TRUE(store->status().saving);
        EXPECT_EQ(store->unsaved(), 0u);
    }
    auto reopened = SqliteStore::open(file());
    EXPECT_EQ(reopened->get_int("TotalEarning"), 300);
    EXPECT_EQ(reopened->get_string("GameOver"), "LevelComplete");
    EXPECT_THAT(set_aside_copies(dir_.path()), IsEmpty());
}

TEST_F(StoreRecoveryTest, FullDiskOnTheFirstRunStartsFromMemoryAndSavesLater) {
    // Declared before the store, so it is destroyed after it and the store closes while the shim
    // is still registered.
    const FullDisk disk;
    FullDisk::full = true;
    auto store = SqliteStore::open(file());
    EXPECT_FALSE(store->status().saving);
    EXPECT_EQ(store->status().problem, SaveProblem::disk_full);
    store->set_int("GDPRShown", 1);
    EXPECT_EQ(store->get_int("GDPRShown"), 1);
    FullDisk::full = false;
    // Nothing could be written when the store was opened, so this retry has to set up the save
    // itself as well as the waiting value.
    EXPECT_TRUE(store->retry_saving()) << store->status().detail;
    store.reset();
    EXPECT_EQ(SqliteStore::open(file())->get_int("GDPRShown"), 1);
}

// The same on a real file system that runs out of space. Needs the right to
// mount one, so it only runs where the tests have it.
TEST_F(StoreRecoveryTest, RealFullDiskSavesAgainAfterSpaceIsFreed) {
    const fs::path mnt = dir_.path() / "small";
    fs::create_directories(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    // Created once the mount has succeeded. As a local it is destroyed before the fixture removes
    // its folder, also when an assertion ends the test early, and MNT_DETACH detaches the mount
    // even if a file on it is still open.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const fs::path f = mnt / SqliteStore::k_file_name;
    {
        auto store = SqliteStore::open(f);
        store->set_int("TotalEarning", 150);
        // Fill what is left.
        const int fd = ::open((mnt / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'x');
        // Writes until the call returns -1 for lack of space.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        // A single write may still fit into space the save's files already own, so values are
        // added until saving stops. The bound of 64 keeps the loop finite; 64 times 4000 is
        // 256,000 bytes, nearly the 262,144 of the whole file system.
        for (int i = 0; i < 64 && store->status().saving; ++i) {
            store->set_string("Big" + std::to_string(i), std::string(4000, 'y'));
        }
        EXPECT_FALSE(store->status().saving);
        EXPECT_EQ(store->status().problem, SaveProblem::disk_full) << store->status().detail;
        EXPECT_FALSE(blames_the_file(captured_errors()));
    }
    {
        // The next run starts on the full disk: the save still loads.
        auto store = SqliteStore::open(f);
        EXPECT_EQ(store->get_int("TotalEarning"), 150);
        EXPECT_FALSE(store->status().set_aside);
        // At 40,000 bytes this needs about ten pages of 4096, far more than a small leftover could
        // take, so the write is certain to run out of space.
        store->set_string("Big", std::string(40'000, 'y'));
        EXPECT_FALSE(store->status().saving);
        EXPECT_FALSE(blames_the_file(captured_errors()));
        fs::remove(mnt / "filler");
        // Deleting the filler has freed the space, and the same store must now get the large value
        // out before it takes the next one.
        EXPECT_TRUE(store->retry_saving()) << store->status().detail;
        store->set_int("TotalEarning", 300);
        EXPECT_TRUE(store->status().saving);
    }
    EXPECT_EQ(SqliteStore::open(f)->get_int("TotalEarning"), 300);
}

}  // namespace
}  // namespace engine
