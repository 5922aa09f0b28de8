#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a save's write-ahead log holds, read frame by frame as SQLite's file
// format documents it, without SQLite: SQLite stops at the first frame that
// does not match and, when the main file looks empty, drops the log on open,
// both without a word. Reading it here first lets the store tell a log torn
// by a crash (its last frames never finished: normal) from one damaged in
// the middle (frames that read follow one that does not), and salvage the
// committed frames that read either way.
struct WalFrames {
    struct Page {
        std::uint32_t number = 0;
        std::string_view bytes;
    };

    bool present = false;    // the file starts like a WAL
    bool header_ok = false;  // its header's checksum matches
    std::size_t page_size = 0;
    int frames = 0;      // frames of the log's current generation
    int unreadable = 0;  // of those, frames whose checksum does not match
    // A frame that does not read is followed by one of the same generation
    // that does: damage, not a crash cut short.
    bool damaged = false;
    // The pages of every frame that reads, in log order, up to the last
    // commit among them.
    std::vector<Page> pages;
    std::uint32_t database_pages = 0;  // the size the last of those commits gave the file
};

// Reads the log's bytes; views in the result point into `bytes`.
WalFrames read_wal_frames(std::string_view bytes);

// The database the main file and its log make together: `main` with the
// pages of `wal` written over it in order.
std::string apply_wal_frames(std::string_view main, const WalFrames& wal);

}  // namespace engine
