#include "game/play/on_screen_controls.h"

#include "engine/app/services.h"
#include "engine/reflect/registry.h"
#include "services/touch_controls/touch_controls.h"

namespace game {

touch_controls::TouchControls* OnScreenControls::layer() {
    // The layer draws as an overlay of the window; that list is how the
    // game finds it.
    for (engine::OverlayLayer* l : engine::overlay_layers()) {
        if (auto* t = dynamic_cast<touch_controls::TouchControls*>(l)) {
            return t;
        }
    }
    return nullptr;
}

void OnScreenControls::on_enable() {
    if (touch_controls::TouchControls* t = layer()) {
        t->set_hud_hidden(false);
    }
}

void OnScreenControls::on_disable() {
    if (touch_controls::TouchControls* t = layer()) {
        t->set_hud_hidden(true);
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<OnScreenControls>& r) {}

}  // namespace game
