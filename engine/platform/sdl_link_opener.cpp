/*
 * Starts an external program to open a link and later checks how it ended. open() refuses when
 * there is no display or no such program, otherwise it spawns the child and records it in
 * running_. poll() collects exits without blocking. Both report through fail(), so a failure can
 * surface during open() or in a later poll().
 */
#include "engine/platform/sdl_link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/log/log.h"

extern char** environ;

namespace engine {

namespace {

double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool on_path(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // After the last colon find() gives npos, which min() turns into the end of the string:
        // "/a:/b" yields 0 to 2, then 3 to 5, and start = 6 ends the loop.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        // An empty PATH entry is passed over, as it would otherwise test "/program" in the root
        // directory.
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

SdlLinkOpener::~SdlLinkOpener() {
    for (const Running& r : running_) {
        int status = 0;
        waitpid(r.pid, &status, WNOHANG);
    }
}

void SdlLinkOpener::fail(const std::string& url, const std::string& why) {
    log_error("cannot open the link " + url + " (" + why + ")");
    if (on_failure) {
        on_failure(url);
    }
}

void SdlLinkOpener::open(const std::string& url) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        fail(url, "no desktop to start a browser on");
        return;
    }
    if (!on_path(opener)) {
        fail(url, opener + " is not installed");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter is not the game's: it stays off the console.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable pointers, so both strings are copied; the copies must outlive the spawn
    // call.
    std::string program = opener;
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        fail(url, "cannot start " + opener);
        return;
    }
    running_.push_back(Running{pid, url, now_seconds()});
}

void SdlLinkOpener::poll() {
    const double now = now_seconds();
    for (std::size_t i = 0; i < running_.size();) {
        // A copy, because url is still needed after erase() below.
        const Running r = running_[i];
        int status = 0;
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        // Zero means still running. Only here does i advance, since erase() moves the next entry
        // into place i.
        if (done == 0) {
            ++i;
            continue;
        }
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        // A browser the opener became may exit much later, for its own
        // reasons: only an early failure is the link's.
        const bool early = now - r.started < k_give_up_seconds;
        // Death by a signal counts as failure too. Exit status 3 after 2 seconds is reported;
        // after 25 seconds it is ignored.
        if (done == r.pid && early && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            fail(r.url, opener + " could not open it");
        }
    }
}

}  // namespace engine
