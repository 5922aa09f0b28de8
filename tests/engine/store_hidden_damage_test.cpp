// Damage SQLite reads past without a word: progress that lives only in the
// write-ahead log, a log damaged between frames, a header naming the wrong
// page size, a tree whose root no longer leads to its leaves. Each crafted
// file must give back every value it still holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

fs::path with(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// Writes `rows` values. With `leave_wal`, a child process writes them and
// dies without closing, so every value is only in the log, as after a crash.
std::map<std::string, StoreEntry> write_save(const fs::path& file, int rows, bool leave_wal) {
    const auto body = [&] {
        std::map<std::string, StoreEntry> written;
        auto store = SqliteStore::open(file);
        for (int i = 0; i < rows; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (i % 3 == 0) {
                const std::string text(150, static_cast<char>('a' + i % 26));
                store->set_string(key, text);
                written[key] = string_entry(key, text);
            } else {
                store->set_int(key, i * 11);
                written[key] = int_entry(key, i * 11);
            }
        }
        if (leave_wal) {
            _exit(0);
        }
        return written;
    };
    if (!leave_wal) {
        return body();
    }
    const pid_t child = fork();
    if (child == 0) {
        log().set_stderr_enabled(false);
        body();
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The same values, made again without touching the file.
    std::map<std::string, StoreEntry> written;
    for (int i = 0; i < rows; ++i) {
        const std::string key = "Key" + std::to_string(i);
        written[key] = i % 3 == 0
                           ? string_entry(key, std::string(150, static_cast<char>('a' + i % 26)))
                           : int_entry(key, i * 11);
    }
    return written;
}

int root_page_of_progress(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'progress'", -1, &s,
                       nullptr);
    const int root = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return root;
}

struct HiddenDamageCase {
    const char* name;
    int rows;
    bool leave_wal;
    void (*damage)(const fs::path& file);
    const char* reason;  // in the status's damage
};

void PrintTo(const HiddenDamageCase& c, std::ostream* os) {
    *os << c.name;
}

const HiddenDamageCase k_cases[] = {
    {"main_file_emptied_beside_its_log", 300, true,
     [](const fs::path& f) {
         ASSERT_GT(fs::file_size(with(f, "-wal")), 100'000u);
         fs::resize_file(f, 0);
     },
     "beside a write-ahead log"},
    {"one_byte_flipped_in_log_frame_5", 300, true,
     [](const fs::path& f) {
         std::string wal = read_bytes(with(f, "-wal"));
         const std::size_t frame = 24 + 4096;
         const std::size_t at = 32 + 4 * frame + 24 + 2000;
         ASSERT_GT(wal.size(), 600 * frame);
         wal[at] = static_cast<char>(wal[at] ^ 0x40);
         write_bytes(with(f, "-wal"), wal);
     },
     "write-ahead log is damaged"},
    {"valid_but_wrong_page_size_in_header", 6, false,
     [](const fs::path& f) {
         std::string bytes = read_bytes(f);
         ASSERT_EQ(bytes[16], 0x10);  // 4096
         bytes[16] = 0x04;            // 1024
         write_bytes(f, bytes);
     },
     ""},
    {"root_page_swapped_with_a_leaf", 300, false,
     [](const fs::path& f) {
         const auto root = static_cast<std::size_t>(root_page_of_progress(f));
         ASSERT_GT(root, 1u);
         std::string bytes = read_bytes(f);
         const std::size_t page = 4096;
         ASSERT_EQ(bytes[(root - 1) * page], 0x05) << "the root is an interior page";
         // The last page is a leaf of the table or of its key index; pick
         // the first table leaf after the root.
         std::size_t leaf = 0;
         for (std::size_t p = root + 1; p * page <= bytes.size(); ++p) {
             if (bytes[(p - 1) * page] == 0x0d) {
                 leaf = p;
                 break;
             }
         }
         ASSERT_NE(leaf, 0u);
         std::swap_ranges(bytes.begin() + static_cast<long>((root - 1) * page),
                          bytes.begin() + static_cast<long>(root * page),
                          bytes.begin() + static_cast<long>((leaf - 1) * page));
         write_bytes(f, bytes);
     },
     ""},
};

class HiddenDamageTest : public ::testing::TestWithParam<HiddenDamageCase> {
  protected:
    fs::path file() const { return dir_.path() / SqliteStore::k_file_name; }
    TempDir dir_;
    QuietLog quiet_;
};

TEST_P(HiddenDamageTest, EveryValueThatIsStillThereComesBack) {
    const HiddenDamageCase& c = GetParam();
    const std::map<std::string, StoreEntry> written = write_save(file(), c.rows, c.leave_wal);
    c.damage(file());
    const std::string main_before = read_bytes(file());
    const std::string wal_before = read_bytes(with(file(), "-wal"));

    auto store = SqliteStore::open(file());
    const SaveStatus& st = store->status();
    ASSERT_TRUE(st.set_aside);
    EXPECT_THAT(st.damage, HasSubstr(c.reason));
    std::map<std::string, StoreEntry> got;
    for (const StoreEntry& e : store->entries()) {
        got[e.key] = e;
    }
    EXPECT_EQ(got, written);
    EXPECT_EQ(st.recovered, c.rows);
    EXPECT_TRUE(st.saving) << st.detail;
    // Both files kept as they were found.
    EXPECT_TRUE(read_bytes(st.kept_as) == main_before);
    if (c.leave_wal) {
        EXPECT_TRUE(read_bytes(with(st.kept_as, "-wal")) == wal_before);
    }
    store.reset();
    auto reopened = SqliteStore::open(file());
    EXPECT_FALSE(reopened->status().set_aside);
    EXPECT_EQ(reopened->entries().size(), written.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenDamageTest, ::testing::ValuesIn(k_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A crash leaves the log's last frame half written: that is no damage, and
// SQLite's own reading of the log stands.
TEST(HiddenDamage, LogTornAtItsEndIsNoDamage) {
    const TempDir dir;
    const QuietLog quiet;
    const fs::path file = dir.path() / SqliteStore::k_file_name;
    const std::map<std::string, StoreEntry> written = write_save(file, 40, true);
    const fs::path wal = with(file, "-wal");
    fs::resize_file(wal, fs::file_size(wal) - 1000);
    auto store = SqliteStore::open(file);
    EXPECT_FALSE(store->status().set_aside) << store->status().damage;
    EXPECT_GE(store->entries().size(), written.size() - 1);
}

}  // namespace
}  // namespace engine
