// Kill harness: a writer process saves progress and is SIGKILLed at random
// moments, during its open (which recovers what the last writer left in
// the WAL) as well as between and inside its writes. Every next open must
// succeed without setting the file aside and must hold every set the killed
// writer had acknowledged.
//
// With --recover, the harness damages the save's header before every other
// writer starts (the others save on undisturbed, so the save keeps
// growing), so that open recovers the save into a fresh file and many kills
// land inside that recovery. The harness's own open before each damage then
// finishes any recovery a kill cut short, and counts every recovered value
// that did not come back.
//
//   gm_kill_harness [--kills N] [--seed S] [--dir DIR] [--late-ms MS] [--recover]
//
// Prints its figures on one line and exits 0 when nothing was lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// The writer saves a running number into one of k_slots keys, then the
// number itself under "seq": after an open that reads seq = n, slot j
// holds the last m <= n with m % k_slots == j (or, for the set in flight
// when the writer died, n + 1).
constexpr int k_slots = 64;
constexpr int k_open_report = -1;
constexpr int k_opening = -2;

std::string slot_key(int seq) {
    return "slot" + std::to_string(seq % k_slots);
}

bool write_all(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) {
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool read_int(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    std::size_t got = 0;
    while (got < sizeof out) {
        const ssize_t n = read(fd, p + got, sizeof out - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The slots that do not hold what a store that read `seq` must hold.
int wrong_slots(const engine::SqliteStore& store) {
    const int seen = store.get_int("seq");
    int wrong = 0;
    for (int j = 0; j < k_slots; ++j) {
        // The last number at or below `seen` that falls in slot j.
        const int expected = seen - ((seen - j) % k_slots + k_slots) % k_slots;
        const int got = store.get_int("slot" + std::to_string(j));
        const bool ok =
            expected <= 0 ? got == 0 || got == seen + 1 : got == expected || got == seen + 1;
        wrong += ok ? 0 : 1;
    }
    return wrong;
}

// Makes the save one SQLite refuses: its header no longer names the format.
void damage_header(const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY);
    if (fd < 0 || pwrite(fd, "not a save file!", 16, 0) != 16) {
        std::perror("damage");
        _exit(2);
    }
    close(fd);
}

// The writer: reports what its open found, then saves until it is killed.
[[noreturn]] void writer(const fs::path& file, int out, bool recovering) {
    engine::log().set_stderr_enabled(false);
    engine::log().clear_capture();
    if (!write_all(out, &k_opening, sizeof k_opening)) {
        _exit(2);
    }
    auto store = engine::SqliteStore::open(file);
    int problems = 0;
    const engine::SaveStatus& st = store->status();
    // Where the harness makes damage, any open may recover, or finish a
    // recovery a kill cut short; what it must never do is lose a value.
    if (!recovering) {
        for (const auto& line : engine::log().captured()) {
            problems += line.level == engine::LogLevel::error ? 1 : 0;
        }
        problems += st.set_aside ? 1 : 0;
    }
    problems += st.saving ? 0 : 1;
    const int seen = store->get_int("seq");
    problems += wrong_slots(*store);
    const int report[3] = {k_open_report, seen, problems};
    if (!write_all(out, report, sizeof report)) {
        _exit(2);
    }
    for (int seq = seen + 1;; ++seq) {
        store->set_int(slot_key(seq), seq);
        store->set_int("seq", seq);
        if (!store->status().saving || !write_all(out, &seq, sizeof seq)) {
            _exit(3);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 300;
    int late_ms = 20;  // longest wait before a kill inside the write loop
    unsigned seed = std::random_device{}();
    fs::path dir = fs::temp_directory_path() / ("gm_kill_" + std::to_string(getpid()));
    bool recover = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--recover") {
            recover = true;
            continue;
        }
        if (i + 1 >= argc) {
            break;
        }
        ++i;
        if (a == "--kills") {
            kills = std::atoi(argv[i]);
        } else if (a == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
        } else if (a == "--late-ms") {
            late_ms = std::atoi(argv[i]);
        } else if (a == "--dir") {
            dir = argv[i];
        }
    }

    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::SqliteStore::k_file_name;
    std::mt19937 rng(seed);
    // Most kills land inside the write loop; one in three within the first
    // few milliseconds, while the writer is still opening and recovering.
    std::uniform_int_distribution<int> early_us(0, 4000);
    std::uniform_int_distribution<int> late_us(0, late_ms * 1000);
    std::bernoulli_distribution early(1.0 / 3.0);

    long long acknowledged = 0;
    int last_ack = 0;
    int during_open = 0;
    int before_open = 0;
    int lost = 0;
    int bad_opens = 0;
    const auto started = std::chrono::steady_clock::now();
    int recovered_lost = 0;
    for (int k = 0; k < kills; ++k) {
        if (recover && k % 2 == 1) {
            // Finishes what the last writer left, checks it, and folds the
            // WAL in so the damage below hits every value.
            engine::log().set_stderr_enabled(false);
            auto check = engine::SqliteStore::open(file);
            const int seq = check->get_int("seq");
            const int wrong = wrong_slots(*check);
            if (seq < last_ack || wrong != 0 || !check->status().saving) {
                std::fprintf(stderr, "check %d read seq %d (%d acknowledged), %d wrong slot(s)\n",
                             k, seq, last_ack, wrong);
                recovered_lost += wrong + (seq < last_ack ? 1 : 0);
            }
            check.reset();
            damage_header(file);
        }
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            writer(file, fds[1], recover);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(early(rng) ? early_us(rng) : late_us(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "writer %d ended by itself (status %d)\n", k, status);
            ++bad_opens;
        }
        // Everything the writer sent before it died is still in the pipe.
        int value = 0;
        bool opening = false;
        bool opened = false;
        while (read_int(fds[0], value)) {
            if (value == k_opening) {
                opening = true;
            } else if (value == k_open_report) {
                int seen = 0;
                int problems = 0;
                if (!read_int(fds[0], seen) || !read_int(fds[0], problems)) {
                    break;
                }
                opened = true;
                if (seen < last_ack) {
                    std::fprintf(stderr, "open %d read seq %d, %d had been acknowledged\n", k, seen,
                                 last_ack);
                    ++lost;
                }
                if (problems != 0) {
                    std::fprintf(stderr, "open %d found %d problem(s)\n", k, problems);
                    ++bad_opens;
                }
                last_ack = seen;
            } else {
                last_ack = value;
                ++acknowledged;
            }
        }
        close(fds[0]);
        during_open += opening && !opened ? 1 : 0;
        before_open += opening ? 0 : 1;
    }

    // A last, ordinary open.
    engine::log().set_stderr_enabled(false);
    auto store = engine::SqliteStore::open(file);
    const int final_seq = store->get_int("seq");
    if (final_seq < last_ack || (!recover && store->status().set_aside) ||
        !store->status().saving) {
        ++lost;
    }
    if (recover) {
        recovered_lost += wrong_slots(*store);
    }
    const std::size_t final_values = store->entries().size();
    store.reset();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kill harness: %d kills (%d during open or recovery, %d before the open began), %lld "
        "acknowledged sets, last acknowledged %d, read back %d, lost %d, failed opens %d, "
        "recovered values lost %d%s, %zu values at the end, %.1f s, seed %u\n",
        kills, during_open, before_open, acknowledged, last_ack, final_seq, lost, bad_opens,
        recovered_lost, recover ? "" : " (no damage made)", final_values, seconds, seed);
    fs::remove_all(dir);
    return lost == 0 && bad_opens == 0 && recovered_lost == 0 ? 0 : 1;
}
