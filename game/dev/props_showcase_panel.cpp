/*
 * Draws four buttons anew on each GUI pass and passes a click straight to the lift or the
 * platform; the panel keeps no state of its own.
 */
#include "game/dev/props_showcase_panel.h"

#include "engine/gui/gui.h"
#include "engine/reflect/registry.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<PropsShowcasePanel>& r) {
    r.field("lift", &PropsShowcasePanel::lift);
    r.field("platform", &PropsShowcasePanel::platform);
}

void PropsShowcasePanel::on_gui() {
    namespace gui = engine::gui;
    gui::box({10, 10, 170, 170}, "Props");
    // The button call stands before the reference test, so the button is drawn even when no lift
    // is set.
    if (gui::button({20, 40, 150, 30}, "Lift Up") && lift) {
        lift->LiftUp();
    }
    if (gui::button({20, 75, 150, 30}, "Lift Down") && lift) {
        lift->LiftDown();
    }
    if (gui::button({20, 110, 150, 30}, "Start Shaking") && platform) {
        platform->StartShaking();
    }
    if (gui::button({20, 145, 150, 30}, "Stop Shaking") && platform) {
        platform->StopShaking();
    }
}

}  // namespace game
