#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why progress is not reaching the save file right now.
enum class SaveProblem {
    none,
    read_only,       // the folder or the file cannot be written
    disk_full,       // no space left for the save
    in_use,          // another program holds a lock on the save file
    other_instance,  // another copy of the game has the save open
    io_error,        // anything else the system reported
};

// What the player should be told about the save, kept by the store for the
// whole run: the window shows it, the log has the technical detail.
struct SaveStatus {
    bool saving = true;  // the last attempt to write reached the disk
    SaveProblem problem = SaveProblem::none;
    std::string detail;  // what the system or SQLite said, for the log

    // Filled when opening found the file damaged or not the game's own:
    // where it was kept and how much of it came back.
    bool set_aside = false;
    std::string damage;   // why it was set aside
    std::string kept_as;  // the file it was renamed to ("" if it could not be moved)
    int recovered = 0;    // values recovered into the fresh save
    int unreadable = 0;   // values found but not readable
};

// A short phrase for the player ("the disk is full"); "" for none.
std::string_view describe(SaveProblem problem);

}  // namespace engine
