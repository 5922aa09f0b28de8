/*
 * Passes this control set's steering style to the touch-controls layer whenever the set is
 * enabled, and does nothing if no layer exists.
 */
#include "game/play/on_screen_steering.h"

#include "engine/reflect/registry.h"
#include "game/play/on_screen_controls.h"
#include "services/touch_controls/touch_controls.h"

namespace game {

void OnScreenSteering::on_enable() {
    if (touch_controls::TouchControls* t = OnScreenControls::layer()) {
        // Any value other than 1 selects the pad.
        t->set_steering(steering == 1 ? touch_controls::TouchControls::Steering::buttons
                                      : touch_controls::TouchControls::Steering::pad);
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<OnScreenSteering>& r) {
    r.field("steering", &OnScreenSteering::steering);
}

}  // namespace game
