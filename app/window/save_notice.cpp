/*
 * Turns the store's save status into up to two strips at the top of the window: what was
 * recovered, and why saving fails. Each draw first asks a failing store to retry when due, then
 * refreshes the cached texts, then paints them. The static text builders serve both the cached
 * drawing path and lines(), so the two agree on wording.
 */
#include "app/window/save_notice.h"

#include <chrono>
#include <filesystem>

#include "engine/store/sqlite_store.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace app {

namespace {

// Reference-canvas layout: strips across the top, clear of the game's own
// top corners where banners sit.
constexpr float k_left = 260.0f;
constexpr float k_width = 1400.0f;
constexpr float k_top = 20.0f;
constexpr float k_height = 96.0f;
constexpr float k_gap = 12.0f;
constexpr float k_text_size = 28.0f;
constexpr float k_ok_width = 120.0f;
constexpr engine::Color k_warning{0.55f, 0.12f, 0.08f, 0.93f};
constexpr engine::Color k_info{0.10f, 0.22f, 0.40f, 0.93f};
constexpr engine::Color k_text{1.0f, 1.0f, 1.0f, 1.0f};

// The steady clock ignores changes to the system time, so the retry interval cannot jump.
double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SaveNotice::SaveNotice(engine::SqliteStore& store, std::function<double()> clock)
    : store_(store), clock_(clock ? std::move(clock) : steady_seconds) {
    // Counting from construction puts the first retry a full k_retry_seconds later, not on the
    // first frame.
    last_retry_ = clock_();
}

std::string SaveNotice::recovery_text(const engine::SaveStatus& s) {
    if (!s.set_aside) {
        return "";
    }
    // Only the file name is shown, without its directories, to keep the line short.
    const std::string kept = s.kept_as.empty()
                                 ? std::string(" The damaged file could not be moved aside.")
                                 : " The damaged file is kept as " +
                                       std::filesystem::path(s.kept_as).filename().string() + ".";
    if (s.recovered == 0) {
        return "Your saved progress was damaged and none of it could be read, so the game "
               "starts afresh." +
               kept;
    }
    // The total is the sum of both counts: 40 recovered and 2 unreadable reads "recovered 40 of
    // 42".
    return "Your saved progress was damaged: recovered " + std::to_string(s.recovered) + " of " +
           std::to_string(s.recovered + s.unreadable) + " saved values." + kept;
}

std::string SaveNotice::saving_text(const engine::SaveStatus& s) {
    if (s.saving) {
        return "";
    }
    const std::string why(engine::describe(s.problem));
    // This case ends differently because it makes no promise of a later save.
    if (s.problem == engine::SaveProblem::other_instance) {
        return "Progress cannot be saved: " + why +
               ". Progress made in this window will not be saved.";
    }
    return "Progress cannot be saved: " + why +
           ". The game plays on and saves again as soon as it can.";
}

// Built from the live status, not the cached texts, so it is right even before the first draw.
std::vector<std::string> SaveNotice::lines() const {
    std::vector<std::string> out;
    const engine::SaveStatus& s = store_.status();
    if (std::string r = recovery_text(s); !r.empty() && !recovery_dismissed_) {
        out.push_back(std::move(r));
    }
    if (std::string w = saving_text(s); !w.empty()) {
        out.push_back(std::move(w));
    }
    return out;
}

void SaveNotice::refresh() {
    const engine::SaveStatus& s = store_.status();
    if (have_texts_ && s.saving == shown_saving_ && s.problem == shown_problem_ &&
        s.set_aside == shown_set_aside_) {
        return;
    }
    have_texts_ = true;
    shown_saving_ = s.saving;
    shown_set_aside_ = s.set_aside;
    shown_problem_ = s.problem;
    recovery_ = recovery_text(s);
    warning_ = saving_text(s);
}

void SaveNotice::draw_overlay(engine::OverlayPainter& painter) {
    const double now = clock_();
    // Retrying before refresh() lets a retry that succeeds at once clear the warning in this same
    // frame. After a try at 10.0 the next comes at 12.0 or later.
    if (!store_.status().saving && now - last_retry_ >= k_retry_seconds) {
        last_retry_ = now;
        store_.retry_saving();
    }
    refresh();
    float y = k_top;
    if (!recovery_.empty() && !recovery_dismissed_) {
        const engine::Rect strip{k_left, y, k_width, k_height};
        painter.fill(strip, k_info);
        // The text ends at 260 + 24 + 1208 = 1492, which leaves 24 before the button at 1516.
        painter.text({k_left + 24.0f, y, k_width - k_ok_width - 72.0f, k_height}, recovery_,
                     k_text_size, k_text, engine::TextAlign::left);
        const engine::Rect ok{k_left + k_width - k_ok_width - 24.0f, y + 18.0f, k_ok_width,
                              k_height - 36.0f};
        if (painter.button(ok, "OK", engine::ButtonRole::none)) {
            recovery_dismissed_ = true;
        }
        // The warning moves down to 20 + 96 + 12 = 128 below a recovery strip; alone it stays at
        // 20.
        y += k_height + k_gap;
    }
    if (!warning_.empty()) {
        const engine::Rect strip{k_left, y, k_width, k_height};
        painter.fill(strip, k_warning);
        painter.text({k_left + 24.0f, y, k_width - 48.0f, k_height}, warning_, k_text_size, k_text,
                     engine::TextAlign::left);
    }
}

}  // namespace app
