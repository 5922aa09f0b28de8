#include "engine/store/wal_frames.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t k_header_bytes = 32;
constexpr std::size_t k_frame_header_bytes = 24;
constexpr std::uint32_t k_magic = 0x377f0682;
// No page lies beyond what the reader would scan of a main file.
constexpr std::uint64_t k_max_image_bytes = 64u << 20;

std::uint32_t be32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t le32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]));
}

struct Checksum {
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    friend bool operator==(const Checksum&, const Checksum&) = default;
};

// SQLite's running checksum over pairs of 32-bit words, read in the byte
// order the log's magic names.
Checksum checksum(std::string_view b, bool big_endian, Checksum c) {
    for (std::size_t at = 0; at + 8 <= b.size(); at += 8) {
        const std::uint32_t x0 = big_endian ? be32(b, at) : le32(b, at);
        const std::uint32_t x1 = big_endian ? be32(b, at + 4) : le32(b, at + 4);
        c.s1 += x0 + c.s2;
        c.s2 += x1 + c.s1;
    }
    return c;
}

}  // namespace

WalFrames read_wal_frames(std::string_view bytes) {
    WalFrames wal;
    if (bytes.size() < k_header_bytes || (be32(bytes, 0) & ~1u) != k_magic) {
        return wal;
    }
    const bool big_endian = (be32(bytes, 0) & 1u) != 0;
    const std::uint32_t page_size = be32(bytes, 8);
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) {
        return wal;
    }
    wal.present = true;
    wal.page_size = page_size;
    const std::uint32_t salt1 = be32(bytes, 16);
    const std::uint32_t salt2 = be32(bytes, 20);
    const Checksum header{be32(bytes, 24), be32(bytes, 28)};
    wal.header_ok = checksum(bytes.substr(0, 24), big_endian, {}) == header;

    // Each frame is checked against the checksum its predecessor stored, so
    // one bad frame does not hide every frame after it.
    Checksum previous = header;
    std::size_t committed = 0;
    bool seen_unreadable = false;
    const std::size_t frame_bytes = k_frame_header_bytes + page_size;
    for (std::size_t at = k_header_bytes; at + frame_bytes <= bytes.size(); at += frame_bytes) {
        const std::string_view frame = bytes.substr(at, frame_bytes);
        const std::uint32_t number = be32(frame, 0);
        const std::uint32_t commit = be32(frame, 4);
        const Checksum stored{be32(frame, 16), be32(frame, 20)};
        const Checksum seed = previous;
        previous = stored;
        if (be32(frame, 8) != salt1 || be32(frame, 12) != salt2) {
            // An older generation's frame (a new one overwrites the log from
            // its start), or one whose header was damaged.
            seen_unreadable = true;
            continue;
        }
        ++wal.frames;
        Checksum c = checksum(frame.substr(0, 8), big_endian, seed);
        c = checksum(frame.substr(k_frame_header_bytes), big_endian, c);
        const bool reads = number != 0 && c == stored &&
                           static_cast<std::uint64_t>(number) * page_size <= k_max_image_bytes;
        if (!reads) {
            ++wal.unreadable;
            seen_unreadable = true;
            continue;
        }
        wal.damaged = wal.damaged || seen_unreadable;
        wal.pages.push_back({number, frame.substr(k_frame_header_bytes)});
        if (commit != 0) {
            committed = wal.pages.size();
            wal.database_pages = commit;
        }
    }
    // A log whose header does not match is ignored whole by SQLite; frames
    // in it that read are progress about to be lost.
    wal.damaged = wal.damaged || (!wal.header_ok && committed > 0);
    wal.pages.resize(committed);
    return wal;
}

std::string apply_wal_frames(std::string_view main, const WalFrames& wal) {
    std::string image(main);
    if (wal.pages.empty()) {
        return image;
    }
    const std::uint64_t wanted = static_cast<std::uint64_t>(wal.database_pages) * wal.page_size;
    if (wanted > image.size() && wanted <= k_max_image_bytes) {
        image.resize(static_cast<std::size_t>(wanted), '\0');
    }
    for (const WalFrames::Page& p : wal.pages) {
        const std::size_t at = (static_cast<std::size_t>(p.number) - 1) * wal.page_size;
        if (at + p.bytes.size() > image.size()) {
            image.resize(at + p.bytes.size(), '\0');
        }
        std::copy(p.bytes.begin(), p.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return image;
}

}  // namespace engine
