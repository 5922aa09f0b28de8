#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Ordered by weight: the console shows a level and those above it.
enum class LogLevel { info, warning, error };

struct LogLine {
    LogLevel level;
    std::string text;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// The game's diagnostic log. Each line goes, in this order, to the capture
// buffer (exact text, so tests and the scenario runner can assert on it), to
// stderr and to the log file (both prefixed with the level; the file also
// with a UTC timestamp), and then to every listener.
//
// Threading: everything here is called from the main thread only. There is no
// locking; worker threads that need to report something hand it to the main
// thread first, by hand or with a Held scope.
class Log {
  public:
    // While one lives on a thread, what that thread logs is kept in it
    // instead of reaching any sink, for the main thread to write() later in
    // the same order: a worker can run code that logs (opening the save
    // file beside the window's start) without touching the log's state.
    class Held {
      public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        std::vector<LogLine> take() { return std::move(lines_); }

      private:
        friend class Log;
        std::vector<LogLine> lines_;
        Held* outer_;
    };

    using Listener = void (*)(void* user, const LogLine& line);
    static constexpr std::size_t k_unlimited = std::numeric_limits<std::size_t>::max();
    // The capture is a ring of recent lines: enough for any check a test or
    // script makes on what just happened, and a fixed cost however long the
    // game runs (the file sink keeps everything).
    static constexpr std::size_t k_default_capture_limit = 10'000;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    void set_stderr_enabled(bool on);  // default on
    // The lightest level stderr shows (default info: everything). The file
    // and the capture always get every line.
    void set_stderr_level(LogLevel lightest);

    // Appends to `file`, creating it and its parent directories if needed.
    // On failure the previous file (if any) stays the file sink, the reason is
    // printed on stderr and false is returned.
    bool open_file(const std::filesystem::path& file);
    void close_file();

    // The most recent lines since start or the last clear_capture(), oldest
    // first, at most the capture limit of them (the oldest are dropped first).
    const std::deque<LogLine>& captured() const;
    // How many lines were dropped from the front since start or the last
    // clear: captured()[i] is line captured_start() + i of the capture.
    std::uint64_t captured_start() const { return dropped_; }
    void clear_capture();
    void set_capture_limit(std::size_t max_lines);  // default k_default_capture_limit

    // Observers such as the windowed console, called after the sinks in
    // registration order. Registering the same pair twice has no effect.
    // Removing is safe from inside a listener; a listener added from inside
    // one first hears the next line. A listener may log, but a listener that
    // logs on every line it hears recurses without end.
    void add_listener(Listener fn, void* user);
    void remove_listener(Listener fn, void* user);

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const;
    };
    struct Registration {
        Listener fn;
        void* user;
    };

    void write_file_line(LogLevel level, std::string_view text);
    void notify(const LogLine& line);

    bool stderr_enabled_ = true;
    LogLevel stderr_level_ = LogLevel::info;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::deque<LogLine> captured_;
    std::size_t capture_limit_ = k_default_capture_limit;
    std::uint64_t dropped_ = 0;
    std::vector<Registration> listeners_;
    // Non-zero while listeners run: removals then only blank the slot so the
    // indices of the loop in notify() stay valid; the blanks go afterwards.
    int notify_depth_ = 0;
};

Log& log();  // the process-wide log
void log_info(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);

}  // namespace engine
