/*
 * Checks what a log keeps in memory, what it sends to stderr and to a file, whom it notifies, and
 * how a thread can hold its lines back. The fixture gives each test a fresh Log with stderr off
 * and a scratch folder of its own. Tests write lines, then compare the capture, the file read back
 * from disk, or the text caught by pointing descriptor 2 at a file. One test uses the process-wide
 * log instead, and has to put its settings back because that log outlives it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in LogLine's namespace and
// not in the unnamed one below. The quotes make empty text and outer spaces visible in a failure
// message.
void PrintTo(const LogLine& line, std::ostream* os) {
    *os << (line.level == LogLevel::error ? "error: \"" : "info: \"") << line.text << "\"";
}

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LogTest : public ::testing::Test {
  protected:
    LogTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run in parallel processes out of each
        // other's folders. A folder left by an earlier process with the same id is removed first.
        dir_ =
            fs::temp_directory_path() / ("gm_log_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.set_stderr_enabled(false);
    }
    ~LogTest() override {
        // The overload with an error code does not throw on a filesystem error; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A file that cannot be opened reads as an empty string.
    static std::string read_file(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs `body` with file descriptor 2 pointed at a file and returns what it wrote.
    std::string stderr_of(const std::function<void()>& body) {
        const fs::path sink = dir_ / "stderr.txt";
        // Text buffered before the switch must go to the real stderr, and the flush after the body
        // must come before descriptor 2 is restored, or output would land on the wrong side. The
        // sink is opened with "w", so a second call in one test starts empty.
        std::fflush(stderr);
        const int saved = dup(2);
        std::FILE* f = std::fopen(sink.c_str(), "w");
        dup2(fileno(f), 2);
        body();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::fclose(f);
        return read_file(sink);
    }

    fs::path dir_;
    Log log_;
};

TEST_F(LogTest, AHeldThreadsLinesWaitForTheMainThreadInOrder) {
    ASSERT_TRUE(log_.open_file(dir_ / "held.log"));
    std::vector<LogLine> held;
    std::thread worker([&] {
        Log::Held outer;
        log_.info("one");
        {
            // Holds nest on one thread: the inner one collects only lines logged while it lives,
            // so "inner" does not show up in what the outer one returns.
            Log::Held inner;
            log_.info("inner");
            EXPECT_THAT(inner.take(), ElementsAre(LogLine{LogLevel::info, "inner"}));
        }
        log_.error("two");
        held = outer.take();
    });
    // Meanwhile this thread logs as ever: a hold is its own thread's.
    log_.info("main");
    // The join makes held readable here. Whichever thread ran first, only "main" can have reached
    // the capture by now.
    worker.join();
    EXPECT_THAT(log_.captured(), ElementsAre(LogLine{LogLevel::info, "main"}));
    EXPECT_THAT(held, ElementsAre(LogLine{LogLevel::info, "one"}, LogLine{LogLevel::error, "two"}));
    for (const LogLine& line : held) {
        log_.write(line.level, line.text);
    }
    EXPECT_THAT(log_.captured(),
                ElementsAre(LogLine{LogLevel::info, "main"}, LogLine{LogLevel::info, "one"},
                            LogLine{LogLevel::error, "two"}));
    // The log still has the file open, so the lines must already have been written out to be
    // found.
    const std::string file = read_file(dir_ / "held.log");
    EXPECT_LT(file.find("main"), file.find("one"));
    EXPECT_LT(file.find("one"), file.find("two"));
}

TEST_F(LogTest, CaptureKeepsExactTextAndLevel) {
    log_.info("race started");
    log_.error("save failed: disk full");
    log_.write(LogLevel::info, "");
    // Line breaks and text that looks like a level tag stay part of one line, neither split nor
    // parsed.
    log_.write(LogLevel::error, "  two\nlines [info] ");
    EXPECT_THAT(log_.captured(), ElementsAre(LogLine{LogLevel::info, "race started"},
                                             LogLine{LogLevel::error, "save failed: disk full"},
                                             LogLine{LogLevel::info, ""},
                                             LogLine{LogLevel::error, "  two\nlines [info] "}));
    log_.clear_capture();
    EXPECT_THAT(log_.captured(), IsEmpty());
    log_.info("after clear");
    EXPECT_THAT(log_.captured(), ElementsAre(LogLine{LogLevel::info, "after clear"}));
}

TEST_F(LogTest, FreeFunctionsWriteToTheProcessLog) {
    // Shared by the whole process, so earlier lines are cleared first, and the end of the test
    // empties the capture again and turns stderr back on.
    Log& global = log();
    global.set_stderr_enabled(false);
    global.clear_capture();
    log_info("loaded track");
    log_error("missing texture");
    EXPECT_THAT(global.captured(), ElementsAre(LogLine{LogLevel::info, "loaded track"},
                                               LogLine{LogLevel::error, "missing texture"}));
    EXPECT_THAT(log_.captured(), IsEmpty());
    global.clear_capture();
    global.set_stderr_enabled(true);
}

TEST_F(LogTest, CaptureLimitDropsOldestLines) {
    log_.set_capture_limit(3);
    for (const char* text : {"1", "2", "3", "4", "5"}) {
        log_.info(text);
    }
    EXPECT_THAT(log_.captured(),
                ElementsAre(LogLine{LogLevel::info, "3"}, LogLine{LogLevel::info, "4"},
                            LogLine{LogLevel::info, "5"}));
    // The start counts the lines dropped so far: five written and three kept gives 2. Trimming to
    // one line makes it 4, and clearing sets it back to 0.
    EXPECT_EQ(log_.captured_start(), 2u);  // "3" is line 2 of the capture
    log_.set_capture_limit(1);             // lowering trims at once
    EXPECT_THAT(log_.captured(), ElementsAre(LogLine{LogLevel::info, "5"}));
    EXPECT_EQ(log_.captured_start(), 4u);
    log_.set_capture_limit(Log::k_unlimited);
    log_.info("6");
    log_.info("7");
    EXPECT_EQ(log_.captured().size(), 3u);
    log_.clear_capture();
    EXPECT_EQ(log_.captured_start(), 0u);
}

TEST_F(LogTest, CaptureIsARingOfRecentLinesByDefault) {
    // A long session must not keep every line it ever logged.
    const std::size_t total = Log::k_default_capture_limit + 2'500;
    for (std::size_t i = 0; i < total; ++i) {
        log_.info("line " + std::to_string(i));
    }
    // Fatal on a mismatch, since front() and back() below need a capture that is not empty.
    ASSERT_EQ(log_.captured().size(), Log::k_default_capture_limit);
    EXPECT_EQ(log_.captured_start(), 2'500u);
    EXPECT_EQ(log_.captured().front().text, "line 2500");
    EXPECT_EQ(log_.captured().back().text, "line " + std::to_string(total - 1));
}

TEST_F(LogTest, StderrSinkPrefixesLevelAndCanBeTurnedOff) {
    EXPECT_EQ(stderr_of([&] {
                  log_.set_stderr_enabled(true);
                  log_.info("engine up");
                  log_.error("no audio device");
              }),
              "[info] engine up\n[error] no audio device\n");
    EXPECT_EQ(stderr_of([&] {
                  log_.set_stderr_enabled(false);
                  log_.error("quiet");
              }),
              "");
    // Two lines from the first block and "quiet" from the second, which was captured although
    // stderr was off.
    EXPECT_EQ(log_.captured().size(), 3u);  // capture is independent of the sinks
}

TEST_F(LogTest, FileSinkAppendsTimestampedLines) {
    const fs::path file = dir_ / "logs" / "game.log";  // folder does not exist yet
    ASSERT_TRUE(log_.open_file(file));
    log_.info("first run");
    log_.close_file();
    log_.info("not in the file");
    // Opening the same file again must append; if it truncated, "first run" would be gone and the
    // match below would fail.
    ASSERT_TRUE(log_.open_file(file));
    log_.error("second run");
    log_.close_file();

    // A UTC time with milliseconds and a trailing space. regex_match has to cover the whole file,
    // so a stray line such as "not in the file" fails it too.
    const std::string stamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )";
    EXPECT_TRUE(std::regex_match(read_file(file), std::regex(stamp + R"(\[info\] first run\n)" +
                                                             stamp + R"(\[error\] second run\n)")))
        << read_file(file);
}

TEST_F(LogTest, FailedOpenReportsOnStderrAndKeepsCurrentFile) {
    const fs::path good = dir_ / "game.log";
    ASSERT_TRUE(log_.open_file(good));
    const fs::path bad = dir_;  // a folder cannot be opened as a log file
    bool opened = true;
    // The fixture turned the stderr sink off, yet the message is expected: a failed open is
    // reported regardless of that setting.
    const std::string err = stderr_of([&] { opened = log_.open_file(bad); });
    EXPECT_FALSE(opened);
    EXPECT_THAT(err, ::testing::HasSubstr(bad.string()));
    log_.info("still logging");
    log_.close_file();
    EXPECT_THAT(read_file(good), ::testing::EndsWith("[info] still logging\n"));
}

// A FIFO under the log's name would hold the start for as long as nobody
// reads it; it is refused at once. The open runs in a child with an alarm so
// that a blocking open fails the test instead of hanging it.
TEST_F(LogTest, NonRegularLogFileIsRefusedWithoutBlocking) {
    const fs::path fifo = dir_ / "gravelmoor.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // If the open blocks, SIGALRM kills the child after ten seconds, and WIFEXITED is then
        // false in the parent.
        alarm(10);
        ::close(2);  // its message is checked below
        // _exit skips the fixture's destructor, which would delete the folder the parent still
        // uses, and does not flush stdio buffers copied by the fork. Status 0 means refused, 3
        // means opened.
        _exit(log_.open_file(fifo) ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the open blocked (status " << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a FIFO was taken for the log";
    bool opened = true;
    const std::string err = stderr_of([&] {
        // No reader: a write-only open of the FIFO fails rather than waits.
        opened = log_.open_file(fifo);
    });
    EXPECT_FALSE(opened);
    EXPECT_THAT(err, ::testing::HasSubstr("not a regular file"));
}

struct Heard {
    std::vector<std::pair<std::string, std::string>> calls;  // (listener, text)
    const Log* log = nullptr;
    // Stays false once a call finds its line not yet captured, so one check at the end covers
    // every call.
    bool captured_first = true;
};

// Each Id makes a separate function, so two listeners can share one user pointer and still be
// added and removed apart.
template <int Id>
void record(void* user, const LogLine& line) {
    auto* heard = static_cast<Heard*>(user);
    heard->calls.emplace_back("L" + std::to_string(Id), line.text);
    // Listeners run after the sinks, so the line is already captured.
    heard->captured_first = heard->captured_first && !heard->log->captured().empty() &&
                            heard->log->captured().back() == line;
}

TEST_F(LogTest, ListenersRunInOrderAfterSinksAndCanBeRemoved) {
    Heard heard;
    heard.log = &log_;
    // L2 is added before L1, so the expected order shows that registration decides, not the
    // number.
    log_.add_listener(record<2>, &heard);
    log_.add_listener(record<1>, &heard);
    log_.add_listener(record<2>, &heard);  // already registered: not called twice
    log_.error("a");
    log_.remove_listener(record<2>, &heard);
    log_.info("b");
    log_.remove_listener(record<1>, &heard);
    log_.info("c");

    using Call = std::pair<std::string, std::string>;
    EXPECT_THAT(heard.calls, ElementsAre(Call{"L2", "a"}, Call{"L1", "a"}, Call{"L1", "b"}));
    EXPECT_TRUE(heard.captured_first);
}

struct Removal {
    Log* log;
    std::vector<std::string> calls;  // "<listener>:<text>"
};

// Removes itself with the same function and user pointer it was added with, while the log is still
// going through its listeners for this line.
void hear_once(void* user, const LogLine& line) {
    auto* r = static_cast<Removal*>(user);
    r->calls.push_back("once:" + line.text);
    r->log->remove_listener(hear_once, user);
}

template <char Name>
void hear_always(void* user, const LogLine& line) {
    static_cast<Removal*>(user)->calls.push_back(std::string(1, Name) + ":" + line.text);
}

TEST_F(LogTest, ListenerMayRemoveItselfWhileBeingCalled) {
    Removal r{&log_, {}};
    log_.add_listener(hear_once, &r);
    log_.add_listener(hear_always<'a'>, &r);
    log_.add_listener(hear_always<'b'>, &r);
    // If the list closed up during the call, 'a' would move into the freed first place and be
    // passed over, losing "a:x".
    log_.info("x");  // the removal must not shift the others out of this line
    log_.info("y");
    EXPECT_THAT(r.calls, ElementsAre("once:x", "a:x", "b:x", "a:y", "b:y"));
}

}  // namespace
}  // namespace engine
