/*
 * Forwards the enable and disable callbacks to two events, registered as fields so that scene
 * content can reach them.
 */
#include "game/play/invoke_events.h"

#include "engine/reflect/registry.h"

namespace game {

void InvokeEvents::on_enable() {
    onEnable.invoke();
}

void InvokeEvents::on_disable() {
    onDisable.invoke();
}

GM_REGISTER_CLASS(InvokeEvents) {
    r.field("onEnable", &InvokeEvents::onEnable);
    r.field("onDisable", &InvokeEvents::onDisable);
}

}  // namespace game
