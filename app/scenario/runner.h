#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/script.h"
#include "app/scenario/scripted_axes.h"
#include "engine/core/attachment.h"

namespace app {
class Session;
}

namespace scenario {

// Runs a parsed script against the real game: a fresh in-memory store, the
// simulated services, frames at a fixed real frame time (1/60 s unless the
// script says otherwise). Stops at the first expectation that does not hold.
// The command handlers act through the public part.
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
    ScriptedAxes& axes() { return axes_; }
    std::ostream& out() { return out_; }

    double frame_dt() const { return frame_dt_; }
    void set_frame_dt(double dt) { frame_dt_ = dt; }
    // Where the next `expect log` starts looking.
    std::size_t log_cursor() const { return log_cursor_; }
    void set_log_cursor(std::size_t line) { log_cursor_ = line; }

    // Runs n frames; false when a `click-gui` found no button of its label in
    // the GUI pass after it (the failure then belongs to that line).
    bool run_frames(long n, std::string& failure);
    // Presses the immediate-mode button `label` in the next GUI pass, on
    // behalf of `command`.
    void press_gui(const std::string& label, const Command& command);

  private:
    struct GuiPress {
        std::string label;
        const Command* command;
        std::uint64_t frame;  // the frame count when pressed: the next pass comes after it
    };
    bool check_gui_presses(std::string& failure);

    Script script_;
    std::ostream& out_;
    std::unique_ptr<app::Session> session_;
    ScriptedAxes axes_;
    engine::Attachment axes_attached_;  // goes before the session it is attached to
    double frame_dt_ = k_default_frame_dt;
    std::size_t log_cursor_ = 0;
    std::vector<GuiPress> gui_presses_;
    const Command* blamed_ = nullptr;  // a failure found later than its line
};

// Parses and runs a script file; the exit code of the whole run.
int run_script_file(const std::string& path, std::ostream& out);

}  // namespace scenario
