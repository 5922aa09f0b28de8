#include "engine/store/save_reading.h"

#include "engine/store/wal_frames.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Values of the `type` column, as the store writes them.
constexpr std::int64_t k_type_integer = 0;
constexpr std::int64_t k_type_string = 1;

// A save is a few kilobytes; anything far larger is not one of ours, and
// reading it whole would let a hostile file decide how much memory we use.
constexpr std::uintmax_t k_max_scanned_bytes = 64u << 20;
// What a read keeps at most: half the largest file, so that a save rebuilt
// from what was read stays under the store's limit on the file.
constexpr std::uint64_t k_max_loaded_bytes = k_max_scanned_bytes / 2;
// No key or value the game writes comes near this; longer rows are refused
// rather than assembled from overflow pages.
constexpr std::uint64_t k_max_row_bytes = 1u << 20;
// SQLite calls the progress handler every this many virtual-machine steps;
// a read that needs more than k_max_progress_calls of them is stopped, so a
// crafted schema cannot keep the reader busy.
constexpr int k_progress_interval = 1000;
constexpr int k_max_progress_calls = 20'000;

struct Candidate {
    StoreEntry entry;
    std::int64_t rowid = 0;
};

// ---------------------------------------------------------------------------
// Through SQLite.

int stop_when_too_long(void* calls) {
    int& n = *static_cast<int*>(calls);
    return ++n > k_max_progress_calls ? 1 : 0;
}

std::string column_text(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int bytes = sqlite3_column_bytes(s, col);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

std::string uri_for(const fs::path& file, bool immutable) {
    // Percent-encodes everything but unreserved characters, so any path
    // survives as a URI.
    std::string uri = "file:";
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += ch;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    if (immutable) {
        uri += "?immutable=1";
    }
    return uri;
}

// Turns one row into an entry, or nothing when it is not a value the store
// could have written.
std::optional<StoreEntry> entry_of(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t type = sqlite3_column_int64(s, 1);
    if (type == k_type_integer && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, 2);
        if (v >= INT_MIN && v <= INT_MAX) {
            return StoreEntry{column_text(s, 0), StoreValueType::integer, static_cast<int>(v), {}};
        }
    } else if (type == k_type_string && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
        return StoreEntry{column_text(s, 0), StoreValueType::string, 0, column_text(s, 3)};
    }
    return std::nullopt;
}

// One attempt through SQLite. Returns false when it could not read the
// table to its end (what it read before that stays in `out`).
bool read_with_sqlite(const fs::path& file, bool immutable, std::map<std::string, StoreEntry>& out,
                      int& unreadable) {
    sqlite3* db = nullptr;
    const std::string uri = uri_for(file, immutable);
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (rc != SQLITE_OK) {
        return false;
    }
    // Nothing stored in the file may run: no triggers, no views, no
    // functions named in its schema, no huge values.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(k_max_row_bytes));
    int calls = 0;
    sqlite3_progress_handler(db, k_progress_interval, stop_when_too_long, &calls);
    sqlite3_busy_timeout(db, 100);

    bool is_table = false;
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(
            db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'progress'", -1, &s,
            nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            is_table = rc == SQLITE_ROW;
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
    }
    if (rc != SQLITE_OK) {
        return false;  // the schema itself does not read
    }
    if (!is_table) {
        return true;  // readable, and nothing of ours in it
    }
    sqlite3_stmt* s = nullptr;
    // Named columns: a table with columns added or moved still reads.
    rc = sqlite3_prepare_v2(
        db, "SELECT \"key\", \"type\", \"ivalue\", \"svalue\" FROM main.progress", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        // A table without our columns holds nothing we can read; one that
        // fails for another reason may still have pages to walk.
        const std::string message = sqlite3_errmsg(db);
        return message.starts_with("no such column");
    }
    // Memory follows what is read, not what the file claims: past the most a
    // save may hold, the read stops as if at damage.
    std::uint64_t bytes = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (std::optional<StoreEntry> e = entry_of(s)) {
            bytes += e->key.size() + e->string_value.size();
            if (bytes > k_max_loaded_bytes) {
                break;
            }
            std::string key = e->key;
            out.insert_or_assign(std::move(key), std::move(*e));
        } else {
            ++unreadable;
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// ---------------------------------------------------------------------------
// Walking the pages. Layout as SQLite documents its file format: a 100-byte
// header on page 1, then b-tree pages; table leaves (type 13) hold the rows
// as (payload size, rowid, record), long records continue on overflow pages.

class Bytes {
  public:
    explicit Bytes(std::string_view b) : b_(b) {}
    std::size_t size() const { return b_.size(); }
    bool has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    unsigned u8(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }
    unsigned u16(std::size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    std::uint32_t u32(std::size_t at) const {
        return (static_cast<std::uint32_t>(u16(at)) << 16) | u16(at + 2);
    }
    std::string_view view(std::size_t at, std::size_t n) const { return b_.substr(at, n); }

  private:
    std::string_view b_;
};

// SQLite's variable-length integer, read within [at, end). False when it
// runs past the end.
bool read_varint(const Bytes& b, std::size_t& at, std::size_t end, std::uint64_t& out) {
    out = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end || at >= b.size()) {
            return false;
        }
        const unsigned byte = b.u8(at++);
        if (i == 8) {
            out = (out << 8) | byte;
            return true;
        }
        out = (out << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return true;
}

bool read_varint(std::string_view s, std::size_t& at, std::uint64_t& out) {
    const Bytes b(s);
    return read_varint(b, at, s.size(), out);
}

struct Field {
    enum class Kind { null, integer, real, blob, text } kind = Kind::null;
    std::int64_t integer = 0;
    std::string_view bytes;
};

// Decodes the first four fields of a record; false when it is malformed.
bool decode_record(std::string_view record, Field (&fields)[4]) {
    std::size_t at = 0;
    std::uint64_t header_size = 0;
    if (!read_varint(record, at, header_size) || header_size > record.size() || header_size < at) {
        return false;
    }
    const std::size_t header_end = static_cast<std::size_t>(header_size);
    std::size_t body = header_end;
    int n = 0;
    while (at < header_end && n < 4) {
        std::uint64_t st = 0;
        if (!read_varint(record.substr(0, header_end), at, st)) {
            return false;
        }
        Field& f = fields[n++];
        std::uint64_t len = 0;
        switch (st) {
            case 0:
                f.kind = Field::Kind::null;
                break;
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6: {
                static constexpr std::size_t widths[] = {0, 1, 2, 3, 4, 6, 8};
                len = widths[st];
                if (body + len > record.size()) {
                    return false;
                }
                std::uint64_t v = 0;
                for (std::size_t i = 0; i < len; ++i) {
                    v = (v << 8) | static_cast<unsigned char>(record[body + i]);
                }
                // Sign-extend from the stored width.
                const unsigned bits = static_cast<unsigned>(len * 8);
                if (bits < 64 && (v >> (bits - 1)) != 0) {
                    v |= ~std::uint64_t{0} << bits;
                }
                f.kind = Field::Kind::integer;
                f.integer = static_cast<std::int64_t>(v);
                break;
            }
            case 7:
                f.kind = Field::Kind::real;
                len = 8;
                break;
            case 8:
            case 9:
                f.kind = Field::Kind::integer;
                f.integer = st == 8 ? 0 : 1;
                break;
            case 10:
            case 11:
                return false;  // reserved: not written by any SQLite
            default:
                len = (st - 12) / 2;
                f.kind = st % 2 == 0 ? Field::Kind::blob : Field::Kind::text;
                break;
        }
        if (len > record.size() - body) {
            return false;
        }
        f.bytes = record.substr(body, static_cast<std::size_t>(len));
        body += static_cast<std::size_t>(len);
    }
    return n == 4;
}

std::optional<StoreEntry> entry_of(std::string_view record) {
    Field f[4];
    if (!decode_record(record, f) || f[0].kind != Field::Kind::text ||
        f[1].kind != Field::Kind::integer) {
        return std::nullopt;
    }
    std::string key(f[0].bytes);
    if (f[1].integer == k_type_integer && f[2].kind == Field::Kind::integer &&
        f[2].integer >= INT_MIN && f[2].integer <= INT_MAX) {
        return StoreEntry{
            std::move(key), StoreValueType::integer, static_cast<int>(f[2].integer), {}};
    }
    if (f[1].integer == k_type_string && f[3].kind == Field::Kind::text) {
        return StoreEntry{std::move(key), StoreValueType::string, 0, std::string(f[3].bytes)};
    }
    return std::nullopt;
}

class PageWalker {
  public:
    PageWalker(std::string_view bytes, std::size_t page_size, std::size_t reserved)
        : b_(bytes), page_size_(page_size), reserved_(reserved) {
        usable_ = page_size_ > reserved_ ? page_size_ - reserved_ : 0;
        pages_ = (b_.size() + page_size_ - 1) / page_size_;
    }

    void walk(std::map<std::string, Candidate>& found, int& unreadable) const {
        if (usable_ < 480) {
            return;
        }
        // Page 1 holds the schema, never the progress rows.
        for (std::size_t page = 2; page <= pages_; ++page) {
            const std::size_t base = (page - 1) * page_size_;
            const std::size_t header = base;
            if (!b_.has(header, 8) || b_.u8(header) != 0x0d) {
                continue;
            }
            const std::size_t end = base + usable_;
            const unsigned cells = b_.u16(header + 3);
            for (unsigned i = 0; i < cells; ++i) {
                const std::size_t pointer = header + 8 + 2 * static_cast<std::size_t>(i);
                if (pointer + 2 > end || !b_.has(pointer, 2)) {
                    break;
                }
                const std::size_t cell = base + b_.u16(pointer);
                std::string record;
                std::int64_t rowid = 0;
                if (cell < header + 8 || cell >= end || !read_cell(cell, end, record, rowid)) {
                    ++unreadable;
                    continue;
                }
                std::optional<StoreEntry> e = entry_of(record);
                if (!e) {
                    ++unreadable;
                    continue;
                }
                const auto it = found.find(e->key);
                if (it == found.end()) {
                    std::string key = e->key;
                    found.emplace(std::move(key), Candidate{std::move(*e), rowid});
                } else if (rowid > it->second.rowid) {
                    it->second = Candidate{std::move(*e), rowid};
                }
            }
        }
    }

  private:
    bool read_cell(std::size_t cell, std::size_t end, std::string& record,
                   std::int64_t& rowid) const {
        std::size_t at = cell;
        std::uint64_t payload = 0;
        std::uint64_t id = 0;
        if (!read_varint(b_, at, end, payload) || !read_varint(b_, at, end, id) || payload == 0 ||
            payload > k_max_row_bytes) {
            return false;
        }
        rowid = static_cast<std::int64_t>(id);
        // How much of the payload sits on this page, as SQLite splits it.
        const std::uint64_t u = usable_;
        const std::uint64_t max_local = u - 35;
        const std::uint64_t min_local = (u - 12) * 32 / 255 - 23;
        std::uint64_t local = payload;
        if (payload > max_local) {
            local = min_local + (payload - min_local) % (u - 4);
            if (local > max_local) {
                local = min_local;
            }
        }
        const bool overflows = local < payload;
        const std::uint64_t on_page = local + (overflows ? 4 : 0);
        if (at + on_page > end || !b_.has(at, static_cast<std::size_t>(on_page))) {
            return false;
        }
        record.assign(b_.view(at, static_cast<std::size_t>(local)));
        if (!overflows) {
            return true;
        }
        std::uint32_t next = b_.u32(at + static_cast<std::size_t>(local));
        // Each overflow page at most once: a cycle in a damaged chain ends here.
        for (std::size_t hops = 0; record.size() < payload; ++hops) {
            if (next == 0 || next > pages_ || hops >= pages_) {
                return false;
            }
            const std::size_t base = (static_cast<std::size_t>(next) - 1) * page_size_;
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(payload - record.size(), u - 4));
            if (!b_.has(base, 4 + want)) {
                return false;
            }
            next = b_.u32(base);
            record.append(b_.view(base + 4, want));
        }
        return true;
    }

    Bytes b_;
    std::size_t page_size_;
    std::size_t reserved_;
    std::size_t usable_ = 0;
    std::size_t pages_ = 0;
};

SaveReading to_reading(std::map<std::string, StoreEntry>&& rows, int unreadable, bool complete) {
    SaveReading r;
    r.entries.reserve(rows.size());
    for (auto& [key, entry] : rows) {
        r.entries.push_back(std::move(entry));
    }
    r.unreadable = unreadable;
    r.complete = complete;
    return r;
}

// Whether the file is shorter than its header says, or ends inside a page.
bool is_cut_off(std::string_view bytes) {
    const Bytes b(bytes);
    if (!b.has(0, 100) || b.view(0, 16) != std::string_view("SQLite format 3\0", 16)) {
        return false;
    }
    const unsigned v = b.u16(16);
    const std::size_t page_size = v == 1 ? 65536u : v;
    if (page_size < 512 || (page_size & (page_size - 1)) != 0) {
        return false;
    }
    if (bytes.size() % page_size != 0) {
        return true;
    }
    // The page count in the header holds only while the change counter
    // matches the version it was written with.
    const bool count_valid = b.u32(24) == b.u32(92);
    return count_valid && static_cast<std::uint64_t>(b.u32(28)) * page_size > bytes.size();
}

}  // namespace

SaveReading scan_save_pages(std::string_view bytes) {
    // The header's page size may itself be what was damaged, and a wrong
    // one finds nothing: every size SQLite allows is tried, and the one
    // whose pages hold the most rows wins (the header's on a tie).
    const Bytes b(bytes);
    std::size_t header_size = 0;
    std::size_t reserved = 0;
    if (b.has(0, 100) && b.view(0, 16) == std::string_view("SQLite format 3\0", 16)) {
        const unsigned v = b.u16(16);
        header_size = v == 1 ? 65536u : v;
        reserved = b.u8(20);
    }
    std::map<std::string, Candidate> best;
    int best_unreadable = 0;
    for (std::size_t size = 512; size <= 65536; size *= 2) {
        std::map<std::string, Candidate> found;
        int unreadable = 0;
        PageWalker(bytes, size, size == header_size ? reserved : 0).walk(found, unreadable);
        const bool better =
            found.size() > best.size() || (found.size() == best.size() && size == header_size);
        if (better && !found.empty()) {
            best = std::move(found);
            best_unreadable = unreadable;
        }
    }
    std::map<std::string, StoreEntry> rows;
    for (auto& [key, c] : best) {
        rows.emplace(key, std::move(c.entry));
    }
    return to_reading(std::move(rows), best_unreadable, false);
}

namespace {

std::string read_capped(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::string bytes;
    if (!ec && size <= k_max_scanned_bytes) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(static_cast<std::size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

fs::path wal_of(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    return wal;
}

// A main file too short to be a database, or not one at all: SQLite would
// take it for an empty save and drop its log.
bool is_short(std::string_view main) {
    const Bytes b(main);
    return main.size() < 512 || b.view(0, 16) != std::string_view("SQLite format 3\0", 16);
}

std::string wal_problem(std::string_view main, const WalFrames& wal) {
    if (wal.damaged) {
        return "the write-ahead log is damaged: " + std::to_string(wal.unreadable) + " of " +
               std::to_string(wal.frames) + " frame(s) do not read";
    }
    if (!wal.pages.empty() && is_short(main)) {
        return "the save file is " + std::to_string(main.size()) +
               " bytes beside a write-ahead log of " + std::to_string(wal.pages.size()) +
               " committed page(s)";
    }
    return {};
}

}  // namespace

std::string wal_damage(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t wal_size = fs::file_size(wal_of(file), ec);
    if (ec || wal_size == 0) {
        return {};
    }
    const std::string wal_bytes = read_capped(wal_of(file));
    const WalFrames wal = read_wal_frames(wal_bytes);
    if (!wal.present) {
        return {};
    }
    return wal_problem(read_capped(file), wal);
}

SaveReading read_save_file(const std::filesystem::path& file) {
    const std::string bytes = read_capped(file);
    const std::string wal_bytes = read_capped(wal_of(file));
    const WalFrames wal = read_wal_frames(wal_bytes);
    // The file as SQLite would see it with every committed frame that reads.
    const std::string image = apply_wal_frames(bytes, wal);
    // SQLite reads a damaged log only up to its first bad frame, and a short
    // main file not with its log at all: only the frames are believed then.
    const bool frames_only = !wal_problem(bytes, wal).empty();

    // SQLite reads the missing end of a cut-off file as zeros and hands back
    // rows padded with them, without an error. Of a cut-off file only what
    // the page walk finds whole is believed.
    const bool cut_off = !bytes.empty() && is_cut_off(bytes);

    // With its WAL first: that is where the latest values are. Without it
    // (immutable) when the WAL or the locks are what stands in the way.
    std::map<std::string, StoreEntry> best;
    int best_unreadable = 0;
    bool complete = false;
    for (const bool immutable : {false, true}) {
        if (cut_off || frames_only) {
            break;
        }
        std::map<std::string, StoreEntry> rows;
        int unreadable = 0;
        const bool read_through = read_with_sqlite(file, immutable, rows, unreadable);
        if (read_through || rows.size() > best.size()) {
            best = std::move(rows);
            best_unreadable = unreadable;
        }
        if (read_through) {
            complete = true;
            break;
        }
    }

    // Rows SQLite read are the live ones and keep their values. The page walk
    // adds what it could not reach: past damage where it stopped, and rows
    // a damaged tree no longer leads to even where it read to the end (the
    // store never deletes a key, so a key only the pages hold was lost).
    SaveReading walked = scan_save_pages(image);
    for (StoreEntry& e : walked.entries) {
        std::string key = e.key;
        if (best.try_emplace(std::move(key), std::move(e)).second) {
            complete = false;
        }
    }
    const int unreadable =
        complete ? best_unreadable : std::max(best_unreadable, walked.unreadable) + wal.unreadable;
    return to_reading(std::move(best), unreadable, complete);
}

}  // namespace engine
