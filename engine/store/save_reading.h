#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/progress_store.h"

namespace engine {

// What could be read out of a save file that is damaged, foreign or
// unwritable. Reading never writes to the file, never runs anything stored
// in it (triggers, views) and never trusts sizes found in it.
struct SaveReading {
    std::vector<StoreEntry> entries;  // sorted by key, one per key
    int unreadable = 0;               // rows found whose key, type or value could not be read
    bool complete = false;            // the whole table was read through SQLite without an error
};

// Reads the progress rows of `file`: through SQLite first (with its WAL if
// it can, then the main file alone), and where that stops at damage, by
// walking the file's table pages directly. A row counts when its key is
// text and its type is one the store writes with a value of that type.
SaveReading read_save_file(const std::filesystem::path& file);

// Why the save at `file` and its write-ahead log cannot be left to SQLite
// (which would silently drop what the log holds), or "" when they can: a
// log damaged between frames that read, or a short main file beside a log
// with committed frames.
std::string wal_damage(const std::filesystem::path& file);

// The page walk alone, over the bytes of a database file (a truncated or
// overwritten file included). Where one key shows up more than once (a
// page freed by an earlier update still holds its old copy), the row
// written last wins.
SaveReading scan_save_pages(std::string_view bytes);

}  // namespace engine
