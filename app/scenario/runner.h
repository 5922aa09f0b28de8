#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/scenario/script.h"

namespace app {
class Session;
}

namespace scenario {

// Runs a parsed script against the real game: a fresh in-memory store, the
// simulated services, frames at a fixed real frame time (1/60 s unless the
// script says otherwise). Stops at the first expectation that does not hold.
class Runner {
  public:
    static constexpr int k_exit_passed = 0;
    static constexpr int k_exit_failed = 1;
    static constexpr int k_exit_bad_script = 2;

    Runner(Script script, std::ostream& out);
    ~Runner();

    // 0 when every expectation held, 1 otherwise (the failing line and what it
    // saw are written to the output stream).
    int run();

    app::Session& session() { return *session_; }

  private:
    bool execute(const Command& c, std::string& failure);
    void run_frames(long n);

    Script script_;
    std::ostream& out_;
    std::unique_ptr<app::Session> session_;
    double frame_dt_ = 1.0 / 60.0;
    std::size_t log_cursor_ = 0;
    bool booted_ = false;
};

// Parses and runs a script file; the exit code of the whole run.
int run_script_file(const std::string& path, std::ostream& out);

}  // namespace scenario
