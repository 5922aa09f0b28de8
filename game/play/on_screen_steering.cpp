#include "game/play/on_screen_steering.h"

#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "game/play/level_controller.h"
#include "game/play/on_screen_controls.h"
#include "services/touch_controls/touch_controls.h"

namespace game {

namespace {

using touch_controls::TouchControls;

int mode_of(const TouchControls& t) {
    return t.steering() == TouchControls::Steering::buttons ? 1 : 0;
}

}  // namespace

void OnScreenSteering::on_enable() {
    TouchControls* t = OnScreenControls::layer();
    if (!t) {
        return;
    }
    t->set_steering(steering == 1 ? TouchControls::Steering::buttons
                                  : TouchControls::Steering::pad);
    applied_ = mode_of(*t);
}

void OnScreenSteering::update() {
    TouchControls* t = OnScreenControls::layer();
    if (!t || mode_of(*t) == applied_) {
        return;
    }
    applied_ = mode_of(*t);
    if (LevelController* level = engine::world().find_component<LevelController>()) {
        level->SwitchControl();
    }
    // When the switch left this set on screen, the layer steers its way again.
    if (is_active_and_enabled()) {
        on_enable();
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<OnScreenSteering>& r) {
    r.field("steering", &OnScreenSteering::steering);
}

}  // namespace game
