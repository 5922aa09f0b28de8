#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/store/save_status.h"
#include "engine/ui/overlay.h"

namespace engine {
class SqliteStore;
}

namespace app {

// Tells the player in the window what happened to their save: a damaged
// save that was recovered (until they press OK), and for as long as it
// lasts, that progress cannot be saved and why. While saving fails it asks
// the store to try again every few seconds, so a freed disk saves without
// waiting for the next value to change.
class SaveNotice final : public engine::OverlayLayer {
  public:
    static constexpr double k_retry_seconds = 2.0;
    // Above dialogs and toasts: the player has to know before playing on.
    static constexpr int k_overlay_order = 400;

    // `clock` answers seconds on any steady scale (tests pass their own).
    explicit SaveNotice(engine::SqliteStore& store, std::function<double()> clock = {});

    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

    // What the window shows now, top first; empty when all is well.
    std::vector<std::string> lines() const;
    void dismiss_recovery() { recovery_dismissed_ = true; }

    static std::string recovery_text(const engine::SaveStatus& status);
    static std::string saving_text(const engine::SaveStatus& status);  // "" while saving

  private:
    // The texts for the status they were made from: rebuilt only when it
    // changes, so a notice on screen allocates nothing per frame.
    void refresh();

    engine::SqliteStore& store_;
    bool have_texts_ = false;
    bool shown_saving_ = true;
    bool shown_set_aside_ = false;
    engine::SaveProblem shown_problem_ = engine::SaveProblem::none;
    std::string recovery_;
    std::string warning_;
    std::function<double()> clock_;
    double last_retry_ = 0.0;
    bool recovery_dismissed_ = false;
};

}  // namespace app
