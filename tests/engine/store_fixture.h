/*
 * Gives a store test an empty folder of its own and a silenced log, and lets it build, damage and
 * inspect save files without going through the store. The log is process-wide, so its capture is
 * emptied at both ends of a test and captured_errors() sees only what was logged in between. File
 * bytes and SQL go straight to disk, which is why a test closes its store before using them on the
 * same file.
 */
#pragma once

// Helpers shared by the store tests: temporary folders, a quiet log, raw
// file access and SQL run behind the store's back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/progress_store.h"

namespace engine {

// Readable failure messages for entry comparisons; found by argument-dependent lookup.
inline void PrintTo(const StoreEntry& e, std::ostream* os) {
    *os << "{\"" << e.key << "\", ";
    if (e.type == StoreValueType::integer) {
        *os << "int " << e.int_value << "}";
    } else {
        *os << "string \"" << e.string_value << "\"}";
    }
}

namespace store_testing {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have a slash in their names, which would turn one folder into nested
        // ones: "Cases/SalvageTest" becomes "Cases_SalvageTest".
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        // The process id keeps parallel runs apart and the test name keeps tests apart. Anything
        // left under the same name is removed first, so the folder starts empty.
        path_ = fs::temp_directory_path() / ("gm_store_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all() reports a failed removal instead of throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Stores report trouble through the process log; tests read the capture and
// keep stderr clean.
class QuietLog {
  public:
    QuietLog() {
        log().set_stderr_enabled(false);
        log().clear_capture();
    }
    ~QuietLog() {
        log().clear_capture();
        log().set_stderr_enabled(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

inline std::vector<LogLine> captured_errors() {
    std::vector<LogLine> out;
    for (const LogLine& line : log().captured()) {
        if (line.level == LogLevel::error) {
            out.push_back(line);
        }
    }
    return out;
}

inline std::vector<std::string> keys_of(const std::vector<StoreEntry>& entries) {
    std::vector<std::string> keys;
    for (const StoreEntry& e : entries) {
        keys.push_back(e.key);
    }
    return keys;
}

inline StoreEntry int_entry(std::string key, int value) {
    return {std::move(key), StoreValueType::integer, value, {}};
}

inline StoreEntry string_entry(std::string key, std::string value) {
    return {std::move(key), StoreValueType::string, 0, std::move(value)};
}

inline std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // check, because a failing ASSERT_EQ returns at once.
    const std::string message = err != nullptr ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

}  // namespace store_testing
}  // namespace engine
