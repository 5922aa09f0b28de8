/*
 * Sends each log line to up to four places in turn: a bounded in-memory capture, stderr, an
 * append-only file and the registered listeners. The free functions at the end all go through one
 * shared Log, and every level ends in write(). While a Held exists on the calling thread, write()
 * stores the line there and none of the four sees it. Listeners may log, add or remove listeners
 * while a line is being delivered; a depth counter puts off the clean-up until the outermost
 * delivery ends.
 */
#include "engine/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::error:
            return "[error] ";
        case LogLevel::warning:
            return "[warning] ";
        default:
            return "[info] ";
    }
}

// "2024-05-01T12:34:56.789Z": UTC so that logs sent in by players from
// different time zones line up with each other and with server times.
std::string utc_timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // The remainder is the part within the current second, padded to three digits below, so 7 ms
    // prints as ".007".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%.*s.%03dZ", static_cast<int>(n), buf,
                  static_cast<int>(millis));
    return out;
}

}  // namespace

void Log::FileCloser::operator()(std::FILE* f) const {
    std::fclose(f);
}

Log::Log() = default;
Log::~Log() = default;

void Log::info(std::string_view text) {
    write(LogLevel::info, text);
}

void Log::warning(std::string_view text) {
    write(LogLevel::warning, text);
}

void Log::error(std::string_view text) {
    write(LogLevel::error, text);
}

namespace {
thread_local Log::Held* t_held = nullptr;
}

// Scopes nest per thread: each remembers the one it replaced and the destructor restores it, so
// they must end in reverse order on the thread that made them.
Log::Held::Held() : outer_(t_held) {
    t_held = this;
}

Log::Held::~Held() {
    t_held = outer_;
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (t_held != nullptr) {
        t_held->lines_.push_back(std::move(line));
        return;
    }

    if (capture_limit_ > 0) {
        // Room is made before the push, so the capture never exceeds its limit: with a limit of 3
        // and 3 lines stored, one is popped, dropped_ rises by 1 and the new line goes in.
        while (captured_.size() >= capture_limit_) {
            captured_.pop_front();
            ++dropped_;
        }
        captured_.push_back(line);
    } else {
        ++dropped_;
    }

    if (stderr_enabled_ && level >= stderr_level_) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (file_) {
        write_file_line(level, text);
    }
    // Comes last, so a line logged by a listener lands after this one in the capture and the file.
    notify(line);
}

void Log::write_file_line(LogLevel level, std::string_view text) {
    const std::string stamp = utc_timestamp();
    std::fprintf(file_.get(), "%s %s%.*s\n", stamp.c_str(), prefix(level),
                 static_cast<int>(text.size()), text.data());
    // Flushed per line: the log matters most right before a crash.
    std::fflush(file_.get());
}

void Log::notify(const LogLine& line) {
    ++notify_depth_;
    // Fixed bound: listeners added while this line is being delivered wait
    // for the next one.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because the callback may change listeners_ while it runs.
        const Registration reg = listeners_[i];
        if (reg.fn != nullptr) {
            reg.fn(reg.user, line);
        }
    }
    if (--notify_depth_ == 0) {
        std::erase_if(listeners_, [](const Registration& r) { return r.fn == nullptr; });
    }
}

void Log::set_stderr_enabled(bool on) {
    stderr_enabled_ = on;
}

void Log::set_stderr_level(LogLevel lightest) {
    stderr_level_ = lightest;
}

bool Log::open_file(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const auto refuse = [&](const char* why) {
        std::fprintf(stderr, "[error] cannot open log file %s: %s\n", file.c_str(), why);
        return false;
    };
    // Without blocking: a FIFO (or a device) under the log's name would
    // otherwise hold the start until something reads it. Only a regular
    // file is a log.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        // Opening a FIFO for writing without blocking fails with ENXIO when nobody reads it.
        return refuse(err == ENXIO ? "it is not a regular file" : std::strerror(err));
    }
    struct stat st {};
    // A FIFO that does have a reader opens without error, so the type is checked on the descriptor
    // itself.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("it is not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    std::FILE* f = ::fdopen(fd, "a");
    if (f == nullptr) {
        // Saved before close(), which may overwrite errno.
        const int err = errno;
        ::close(fd);
        return refuse(std::strerror(err));
    }
    // Any earlier log file is closed only here, so a failed open leaves it in use.
    file_.reset(f);
    return true;
}

void Log::close_file() {
    file_.reset();
}

const std::deque<LogLine>& Log::captured() const {
    return captured_;
}

void Log::clear_capture() {
    captured_.clear();
    // A deque keeps its blocks after clear(); swapping returns them.
    std::deque<LogLine>().swap(captured_);
    dropped_ = 0;
}

void Log::set_capture_limit(std::size_t max_lines) {
    capture_limit_ = max_lines;
    // Lowering the limit trims at once: 5 lines cut to a limit of 2 adds 3 to dropped_.
    while (captured_.size() > capture_limit_) {
        captured_.pop_front();
        ++dropped_;
    }
}

void Log::add_listener(Listener fn, void* user) {
    if (fn == nullptr) {
        return;
    }
    const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&](const auto& r) { return r.fn == fn && r.user == user; });
    if (!known) {
        listeners_.push_back({fn, user});
    }
}

void Log::remove_listener(Listener fn, void* user) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->fn == fn && it->user == user) {
            if (notify_depth_ > 0) {
                // Erasing here would shift later entries under the index notify() is using; a null
                // fn is skipped and swept afterwards.
                it->fn = nullptr;
            } else {
                listeners_.erase(it);
            }
            return;
        }
    }
}

Log& log() {
    // Function-local so it is usable from other files' static initialisers.
    static Log instance;
    return instance;
}

void log_info(std::string_view text) {
    log().info(text);
}

void log_warning(std::string_view text) {
    log().warning(text);
}

void log_error(std::string_view text) {
    log().error(text);
}

}  // namespace engine
