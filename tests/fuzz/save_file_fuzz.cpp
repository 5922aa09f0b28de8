#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/store/save_reading.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/wal_frames.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// Memory-backed where there is one: every open ends in an fsync.
fs::path scratch_dir() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    return base / ("gm_fuzz_save_" + std::to_string(getpid()));
}

}  // namespace

int save_file(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::scan_save_pages(bytes);
    // The same bytes as a write-ahead log, laid over themselves as the main file.
    engine::apply_wal_frames(bytes, engine::read_wal_frames(bytes));

    engine::log().set_stderr_enabled(false);
    const fs::path dir = scratch_dir();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / engine::SqliteStore::k_file_name;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        auto store = engine::SqliteStore::open(file);
        store->get_int("TotalEarning");
        store->entries();
        store->set_int("TotalEarning", 150);
        // Whatever the file was, the store saves from now on and keeps what it was told.
        if (store->get_int("TotalEarning") != 150 || !store->status().saving) {
            __builtin_trap();
        }
    }
    {
        auto reopened = engine::SqliteStore::open(file);
        if (reopened->get_int("TotalEarning") != 150 || reopened->status().set_aside) {
            __builtin_trap();
        }
    }
    fs::remove_all(dir, ec);
    engine::log().clear_capture();
    return 0;
}

}  // namespace fuzz
