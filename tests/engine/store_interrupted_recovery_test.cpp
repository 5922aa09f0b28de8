// A recovery is itself at risk: the process can die at any point of it, the
// disk can fill or a file-size limit can stop it. None of that may lose the
// progress it was recovering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store_fixture.h"

namespace engine {
namespace {

using namespace store_testing;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr int k_rows = 300;

// A save of `k_rows` values, committed and folded back from its WAL, with a
// header SQLite no longer accepts.
std::map<std::string, StoreEntry> write_damaged_save(const fs::path& file) {
    std::map<std::string, StoreEntry> written;
    {
        auto store = SqliteStore::open(file);
        for (int i = 0; i < k_rows; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (i % 3 == 0) {
                const std::string text(200, static_cast<char>('a' + i % 26));
                store->set_string(key, text);
                written[key] = string_entry(key, text);
            } else {
                store->set_int(key, i * 7);
                written[key] = int_entry(key, i * 7);
            }
        }
    }
    std::string bytes = read_bytes(file);
    bytes.replace(0, 16, "not a save file!");
    write_bytes(file, bytes);
    return written;
}

std::map<std::string, StoreEntry> as_map(const std::vector<StoreEntry>& entries) {
    std::map<std::string, StoreEntry> out;
    for (const StoreEntry& e : entries) {
        out[e.key] = e;
    }
    return out;
}

// Runs `body` in a child process and returns its wait status.
template <typename Body>
int in_child(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        log().set_stderr_enabled(false);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

SqliteStore::RecoveryStep g_stop_at{};

struct InterruptCase {
    const char* name;
    SqliteStore::RecoveryStep step;
};

class InterruptedRecoveryTest : public ::testing::TestWithParam<InterruptCase> {
  protected:
    fs::path file() const { return dir_.path() / SqliteStore::k_file_name; }
    TempDir dir_;
    QuietLog quiet_;
};

TEST_P(InterruptedRecoveryTest, NextStartFinishesItAndLosesNothing) {
    const std::map<std::string, StoreEntry> written = write_damaged_save(file());
    g_stop_at = GetParam().step;
    // The first start dies at the step, as under SIGKILL: no destructor runs.
    const int status = in_child([&] {
        SqliteStore::set_recovery_hook([](SqliteStore::RecoveryStep step) {
            if (step == g_stop_at) {
                _exit(9);
            }
        });
        auto store = SqliteStore::open(file());
        _exit(3);  // the hook never fired
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;

    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(as_map(store->entries()), written);
        EXPECT_TRUE(store->status().saving) << store->status().detail;
        store->set_int("GDPRShown", 1);
    }
    auto reopened = SqliteStore::open(file());
    EXPECT_FALSE(reopened->status().set_aside);
    EXPECT_THAT(reopened->entries(), SizeIs(written.size() + 1));
    EXPECT_EQ(reopened->find("Key3"), written.at("Key3"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InterruptedRecoveryTest,
    ::testing::Values(InterruptCase{"kept", SqliteStore::RecoveryStep::kept},
                      InterruptCase{"built", SqliteStore::RecoveryStep::built},
                      InterruptCase{"cleared", SqliteStore::RecoveryStep::cleared},
                      InterruptCase{"in_place", SqliteStore::RecoveryStep::in_place}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

int g_hold_fd = -1;
int g_tell_fd = -1;

// A second copy of the game started while the first is in the middle of its
// recovery: it must neither write nor take the recovery over, and reads the
// progress all the same.
TEST(SecondCopyDuringRecovery, ReadsEverythingAndLeavesTheRecoveryAlone) {
    const TempDir dir;
    const QuietLog quiet;
    const fs::path file = dir.path() / SqliteStore::k_file_name;
    std::map<std::string, StoreEntry> expected = write_damaged_save(file);
    for (const SqliteStore::RecoveryStep step :
         {SqliteStore::RecoveryStep::kept, SqliteStore::RecoveryStep::cleared}) {
        int hold[2];
        int tell[2];
        ASSERT_EQ(pipe(hold), 0);
        ASSERT_EQ(pipe(tell), 0);
        g_stop_at = step;
        const pid_t first = fork();
        if (first == 0) {
            log().set_stderr_enabled(false);
            g_hold_fd = hold[0];
            g_tell_fd = tell[1];
            SqliteStore::set_recovery_hook([](SqliteStore::RecoveryStep at) {
                char c = 0;
                if (at == g_stop_at &&
                    (write(g_tell_fd, "w", 1) != 1 || read(g_hold_fd, &c, 1) != 1)) {
                    _exit(5);
                }
            });
            auto store = SqliteStore::open(file);
            store->set_int("FirstCopy", 1);
            _exit(store->status().saving ? 0 : 4);
        }
        char c = 0;
        ASSERT_EQ(read(tell[0], &c, 1), 1);
        {
            auto second = SqliteStore::open(file);
            EXPECT_EQ(second->status().problem, SaveProblem::other_instance);
            EXPECT_EQ(as_map(second->entries()), expected);
            second->set_int("SecondCopy", 1);
        }
        ASSERT_EQ(write(hold[1], "g", 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        for (const int fd : {hold[0], hold[1], tell[0], tell[1]}) {
            close(fd);
        }
        auto after = SqliteStore::open(file);
        expected["FirstCopy"] = int_entry("FirstCopy", 1);
        EXPECT_EQ(as_map(after->entries()), expected);
        EXPECT_EQ(after->find("SecondCopy"), std::nullopt);
        after.reset();
        // The next round starts from a damaged save again.
        std::string bytes = read_bytes(file);
        bytes.replace(0, 16, "not a save file!");
        write_bytes(file, bytes);
    }
}

class StoreLimitsTest : public ::testing::Test {
  protected:
    fs::path file() const { return dir_.path() / SqliteStore::k_file_name; }
    TempDir dir_;
    QuietLog quiet_;
};

// An older recovery that renamed the save away and died before the fresh
// file held anything: the kept copy is where the progress is.
TEST_F(StoreLimitsTest, MissingOrEmptySaveBesideAKeptCopyResumesFromIt) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty save" : "missing save");
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        const std::map<std::string, StoreEntry> written = write_damaged_save(file());
        const fs::path kept = dir_.path() / (std::string(SqliteStore::k_file_name) + ".corrupt-5");
        fs::rename(file(), kept);
        if (empty) {
            write_bytes(file(), "");
        }
        auto store = SqliteStore::open(file());
        EXPECT_EQ(as_map(store->entries()), written);
        EXPECT_EQ(store->status().kept_as, kept.string());
        EXPECT_TRUE(store->status().saving);
    }
}

TEST_F(StoreLimitsTest, RecoveryThatCannotWriteSaysSoAndKeepsTheCopyForTheNextStart) {
    const std::map<std::string, StoreEntry> written = write_damaged_save(file());
    const int status = in_child([&] {
        // Room for nothing new: the fresh file cannot be written.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        log().clear_capture();
        auto store = SqliteStore::open(file());
        const SaveStatus& st = store->status();
        bool said_recovered_into_fresh = false;
        for (const LogLine& line : log().captured()) {
            said_recovered_into_fresh = said_recovered_into_fresh ||
                                        line.text.find("into a fresh save") != std::string::npos;
        }
        const bool ok = !st.saving && st.problem == SaveProblem::disk_full &&
                        store->entries().size() == written.size() && !said_recovered_into_fresh;
        store->set_int("Coins", 5);
        if (!ok) {
            std::fprintf(stderr, "problem %d: %s\n", static_cast<int>(st.problem),
                         st.detail.c_str());
        }
        _exit(ok ? 0 : 4);
    });
    // Killed by SIGXFSZ, the process would not have exited at all.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    auto store = SqliteStore::open(file());
    EXPECT_EQ(as_map(store->entries()), written);
    EXPECT_TRUE(store->status().saving);
}

TEST_F(StoreLimitsTest, FileSizeLimitMidRunPlaysOnFromMemory) {
    {
        auto store = SqliteStore::open(file());
        store->set_int("TotalEarning", 150);
    }
    const int status = in_child([&] {
        const rlimit limit{40 << 10, 40 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto store = SqliteStore::open(file());
        for (int i = 0; i < 64 && store->status().saving; ++i) {
            store->set_string("Big" + std::to_string(i), std::string(4000, 'y'));
        }
        store->set_int("TotalEarning", 300);
        const bool ok = !store->status().saving &&
                        store->status().problem == SaveProblem::disk_full &&
                        store->get_int("TotalEarning") == 300;
        if (!ok) {
            std::fprintf(stderr, "problem %d: %s\n", static_cast<int>(store->status().problem),
                         store->status().detail.c_str());
        }
        _exit(ok ? 0 : 4);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = SqliteStore::open(file());
    EXPECT_FALSE(store->status().set_aside);
    EXPECT_GE(store->get_int("TotalEarning"), 150);
}

// No file or value decides how much memory the game takes: a save far past
// what the game writes is kept aside and read only as far as the limit,
// and a value past the limit is played with but not saved.
TEST_F(StoreLimitsTest, OversizedSaveAndValueAreRefusedWithAClearMessage) {
    {
        auto store = SqliteStore::open(file());
        store->set_int("TotalEarning", 150);
        store->set_string("Huge", std::string(2u << 20, 'x'));
        EXPECT_EQ(store->get_string("Huge").size(), 2u << 20);
        EXPECT_THAT(captured_errors().back().text, HasSubstr("is not saved"));
    }
    {
        auto store = SqliteStore::open(file());
        EXPECT_EQ(store->get_int("TotalEarning"), 150);
        EXPECT_EQ(store->find("Huge"), std::nullopt);
        EXPECT_FALSE(store->status().set_aside);
    }
    // 70 MB of valid rows written behind the game's back.
    run_sql(file(),
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70) "
            "INSERT INTO progress SELECT 'Big' || i, 1, NULL, printf('%.*c', 1000000, 'y') FROM "
            "n");
    log().clear_capture();
    auto store = SqliteStore::open(file());
    EXPECT_TRUE(store->status().set_aside);
    EXPECT_THAT(store->status().damage, HasSubstr("MB a save may hold"));
    EXPECT_EQ(store->get_int("TotalEarning"), 150);
    EXPECT_LT(store->entries().size(), 71u);
    EXPECT_TRUE(store->status().saving);
}

}  // namespace
}  // namespace engine
