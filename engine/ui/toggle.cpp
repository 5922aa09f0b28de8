/*
 * Flips a visible, interactable toggle, storing the new value before listeners hear of it.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::set_is_on(bool on) {
    if (is_on_ == on) {
        return;
    }
    is_on_ = on;
    on_value_changed.invoke(on);
}

bool Toggle::press() {
    if (!interactable || !is_active_and_enabled()) {
        return false;
    }
    set_is_on(!is_on_);
    return true;
}

}  // namespace engine
