/*
 * Builds a complete SQLite save from a list of entries, inside a single transaction on a new file.
 * Old remains are deleted first, then the table is created, one prepared insert is reused for each
 * entry, and the commit and close follow. Errors leave through one lambda that records the cause,
 * then cleans up and deletes the partial file.
 */
#include "engine/store/fresh_save.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/store/save_schema.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The sidecars must go too, since SQLite could replay a stale journal or log into the new file of
// the same name. A file that is not there is no error.
void remove_with_sidecars(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* s : {"-journal", "-wal", "-shm"}) {
        fs::remove(fs::path(path.string() + s), ec);
    }
}

}  // namespace

FreshSaveResult write_fresh_save(const std::filesystem::path& path,
                                 const std::vector<StoreEntry>& entries) {
    // A leftover from a build that was cut short is never worth keeping:
    // whatever it held is still in the copy it was being built from.
    remove_with_sidecars(path);
    FreshSaveResult result;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    // The error details are read before the finalize and close, while the connection still holds
    // them. Finalizing or closing a null pointer does nothing, so this works at whichever step the
    // failure came.
    const auto failed = [&](int rc) {
        result.rc = rc;
        result.sys_errno = db != nullptr ? sqlite3_system_errno(db) : 0;
        result.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_finalize(insert);
        sqlite3_close_v2(db);
        remove_with_sidecars(path);
        return result;
    };
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL",
                            "BEGIN IMMEDIATE", k_progress_table_sql}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return failed(rc);
        }
    }
    rc = sqlite3_prepare_v2(db,
                            "INSERT INTO progress (key, type, ivalue, svalue) "
                            "VALUES (?1, ?2, ?3, ?4)",
                            -1, &insert, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    for (const StoreEntry& e : entries) {
        sqlite3_reset(insert);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because the
        // entries outlive the step and each round binds all four parameters again.
        sqlite3_bind_text(insert, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
        if (e.type == StoreValueType::integer) {
            sqlite3_bind_int(insert, 2, k_progress_type_integer);
            sqlite3_bind_int(insert, 3, e.int_value);
            sqlite3_bind_null(insert, 4);
        } else {
            sqlite3_bind_int(insert, 2, k_progress_type_string);
            sqlite3_bind_null(insert, 3);
            sqlite3_bind_text(insert, 4, e.string_value.data(),
                              static_cast<int>(e.string_value.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(insert);
        if (rc != SQLITE_DONE) {
            return failed(rc);
        }
    }
    // The statement must be finalized before sqlite3_close, which refuses with SQLITE_BUSY while
    // one is open. Clearing the pointer keeps the failure path from finalizing it twice.
    sqlite3_finalize(insert);
    insert = nullptr;
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    rc = sqlite3_close(db);
    db = nullptr;
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    result.ok = true;
    return result;
}

}  // namespace engine
