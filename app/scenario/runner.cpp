/*
 * Plays a parsed script against a game session of its own and reports the first failure or a pass
 * as text and an exit code. Each command runs through its spec, which is handed the Runner to act
 * on. GUI presses are settled late: they are queued with the current frame count and checked after
 * later frames against the buttons actually drawn, so a failure can belong to an earlier line than
 * the one running.
 */
#include "app/scenario/runner.h"

#include <algorithm>
#include <iostream>

#include "app/game_parts.h"
#include "app/register_app.h"
#include "app/scenario/command_row.h"
#include "app/scenario/script_text.h"
#include "app/session.h"
#include "engine/gui/recording_gui.h"
#include "engine/log/log.h"
#include "engine/store/memory_store.h"

namespace scenario {

Runner::Runner(Script script, std::ostream& out) : script_(std::move(script)), out_(out) {
    app::Session::Config cfg;
    cfg.store = std::make_unique<engine::MemoryStore>();
    cfg.keyboard = true;  // `key-down` presses keys as the window's keyboard does
    session_ = std::make_unique<app::Session>(std::move(cfg));
    // Needs the session to exist already, and passes the address of a member, so the Runner must
    // not move while the session uses it.
    axes_attached_ = session_->engine().input().add_source(&axes_);
}

Runner::~Runner() = default;

// Stops at the first frame that leaves a press unmatched; an n of zero or less runs nothing and
// succeeds.
bool Runner::run_frames(long n, std::string& failure) {
    for (long i = 0; i < n; ++i) {
        session_->engine().run_frame(frame_dt_);
        if (!gui_presses_.empty() && !check_gui_presses(failure)) {
            return false;
        }
    }
    return true;
}

void Runner::press_gui(const std::string& label, const Command& command) {
    session_->recording_gui().press(label);
    // Keeps a pointer to the command, not a copy, so the command must outlive the queue entry. The
    // frame count is the one before the press can be drawn: queued at 41, it is checked once the
    // count has moved past 41.
    gui_presses_.push_back(GuiPress{label, &command, session_->engine().time().frame_count});
}

bool Runner::check_gui_presses(std::string& failure) {
    // A frame the game spends suspended (a full-screen ad) has no GUI pass
    // and counts no frame; the press waits for the next one that does.
    const std::uint64_t now = session_->engine().time().frame_count;
    const auto& drawn = session_->recording_gui().last_pass();
    for (const GuiPress& press : gui_presses_) {
        if (press.frame == now) {
            continue;
        }
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
            return (d.kind == engine::RecordingGui::Kind::button ||
                    d.kind == engine::RecordingGui::Kind::toggle) &&
                   d.text == press.label;
        });
        if (found) {
            continue;
        }
        std::string buttons;
        for (const auto& d : drawn) {
            if (d.kind == engine::RecordingGui::Kind::button ||
                d.kind == engine::RecordingGui::Kind::toggle) {
                buttons += (buttons.empty() ? "" : ", ") + quote(d.text);
            }
        }
        failure =
            "no button " + quote(press.label) + " was drawn in the GUI pass of frame " +
            std::to_string(now) + " (" +
            (buttons.empty() ? std::string("no buttons were drawn") : "buttons drawn: " + buttons) +
            ")";
        blamed_ = press.command;
        return false;
    }
    // Every press from an earlier count was found above, so those are settled; the ones queued at
    // the current count stay for a later frame.
    std::erase_if(gui_presses_, [now](const GuiPress& p) { return p.frame != now; });
    return true;
}

int Runner::run() {
    const auto report = [this](const Command& c, const std::string& failure) {
        out_ << "FAILED line " << c.line << ": " << c.source << "\n  " << failure << "\n";
        return k_exit_failed;
    };
    for (const Command& c : script_.commands) {
        std::string failure;
        if (!c.spec->run(*this, c, failure)) {
            if (blamed_ && blamed_ != &c) {
                failure += "\n  (found while running line " + std::to_string(c.line) + ": " +
                           c.source + ")";
                return report(*blamed_, failure);
            }
            return report(c, failure);
        }
    }
    // A press queued after the last counted frame was never checked, so passing here would hide
    // it. The oldest one is reported.
    if (!gui_presses_.empty()) {
        return report(*gui_presses_.front().command,
                      "the script ended before a GUI pass could press it (run a frame after it)");
    }
    out_ << "passed: " << script_.commands.size() << " commands\n";
    return k_exit_passed;
}

int run_script_file(const std::string& path, std::ostream& out) {
    // The script is checked against a game of its own, which outlives the
    // run: its commands point at these rows. The sessions the script boots
    // assemble theirs the same way, so both know the same names.
    app::GameParts game;
    app::assemble_game(game);
    auto parsed = parse_script_file(path, game);
    if (auto* err = std::get_if<ParseError>(&parsed)) {
        out << path << ": " << err->message << "\n";
        return Runner::k_exit_bad_script;
    }
    // Cleared before the Runner boots its session, so the capture keeps messages from that boot
    // onward but none from assembling the game or parsing above.
    engine::log().clear_capture();
    Runner runner(std::move(std::get<Script>(parsed)), out);
    return runner.run();
}

}  // namespace scenario
